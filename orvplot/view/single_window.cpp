// SPDX-License-Identifier: GPL-3.0-or-later
#include "orvplot/view/single_window.h"

#include <unistd.h>

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>
#include <algorithm>
#include <iostream>
#include <memory>

#include "orvplot/view/plot_window.h"

namespace orvplot {
namespace {

constexpr char kMagic[] = "orvplot-handoff 1 ";
// The header: the magic words, a length of at most six digits and a line end.
constexpr int kMaxHeaderBytes = static_cast<int>(sizeof kMagic) - 1 + 6 + 1;
// The reply of a window: it took the command line, or it did not.
constexpr char kTaken[] = "ok\n";
constexpr char kRefused[] = "no\n";
// A start waits this long for a window to answer; a window waits this long for a
// whole message before it drops the connection.
constexpr int kConnectMs = 2000;
constexpr int kAnswerMs = 10000;
constexpr int kMessageMs = 5000;
// Connections a window serves at the same time; more are closed at once.
constexpr int kMaxConnections = 8;
// How often a busy window looks again whether it can open what it was handed.
constexpr int kBusyRetryMs = 200;

// What a connection has brought so far.
struct Received {
  QByteArray bytes;
  bool answered = false;
};

QString path_of(const std::string& bytes) { return QFile::decodeName(bytes.c_str()); }

// The same file, however the two paths were written.
bool same_file(const QString& a, const QString& b) {
  const QFileInfo fa(a), fb(b);
  const QString ca = fa.canonicalFilePath(), cb = fb.canonicalFilePath();
  if (!ca.isEmpty() && !cb.isEmpty()) return ca == cb;
  return QDir::cleanPath(fa.absoluteFilePath()) == QDir::cleanPath(fb.absoluteFilePath());
}

enum class HandOver { kNoWindow, kTaken, kNotTaken };

// Sends the words to the window serving `socket` and waits for its answer.
HandOver hand_over(const QString& socket, const std::vector<std::string>& words) {
  QLocalSocket s;
  s.connectToServer(socket);
  if (!s.waitForConnected(kConnectMs)) return HandOver::kNoWindow;
  s.write(encode_handoff(words));
  while (s.bytesToWrite() > 0) {
    if (!s.waitForBytesWritten(kAnswerMs)) return HandOver::kNotTaken;
  }
  QByteArray reply;
  while (reply.size() < static_cast<int>(sizeof kTaken) - 1 && s.waitForReadyRead(kAnswerMs))
    reply += s.read(16);
  return reply == kTaken ? HandOver::kTaken : HandOver::kNotTaken;
}

}  // namespace

bool open_inputs(PlotWindow& window, const CommandLine& c, bool report) {
  bool all = true;
  bool first_file = true;
  for (const auto& in : c.inputs) {
    const QString path = path_of(in.path);
    if (in.log) {
      all = window.add_log(path, QString::fromStdString(c.time_column),
                           QString::fromStdString(c.altitude_column),
                           QString::fromStdString(c.unit)) &&
            all;
    } else {
      all = (first_file ? window.open_file(path) : window.add_flight(path)) && all;
      first_file = false;
    }
    if (report && !window.notice().isEmpty()) std::cerr << window.notice().toStdString() << '\n';
  }
  return all;
}

QString window_socket(const CommandLine& c, const QString& start_dir) {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (folder.isEmpty()) return {};
  const QDir start(start_dir);
  QString key;
  const auto file = std::find_if(c.inputs.begin(), c.inputs.end(),
                                 [](const CommandLine::Input& in) { return !in.log; });
  if (file != c.inputs.end()) {
    const QFileInfo info(start.filePath(path_of(file->path)));
    key = info.canonicalFilePath();
    if (key.isEmpty()) key = QDir::cleanPath(info.absoluteFilePath());
  } else {
    key = start.canonicalPath();
    if (key.isEmpty()) key = QDir::cleanPath(start.absolutePath());
  }
  const QByteArray uid = QByteArray::number(static_cast<qulonglong>(::getuid()));
  QCryptographicHash hash(QCryptographicHash::Sha256);
  hash.addData(uid);
  hash.addData(QByteArrayView("\n", 1));
  hash.addData(QFile::encodeName(key));
  // Short enough for a socket's path, long enough that two files never meet.
  const QByteArray name = "orvplot-" + uid + "-" + hash.result().toHex().left(32);
  return folder + QLatin1Char('/') + QString::fromLatin1(name);
}

QByteArray encode_handoff(const std::vector<std::string>& words) {
  QByteArray payload;
  for (const std::string& w : words) {
    payload.append(w.data(), static_cast<qsizetype>(w.size()));
    payload.append('\0');
  }
  return kMagic + QByteArray::number(payload.size()) + '\n' + payload;
}

Handoff decode_handoff(const QByteArray& bytes) {
  Handoff h;
  const QByteArray magic(kMagic);
  const qsizetype end = bytes.indexOf('\n');
  if (end < 0) {
    // A header still arriving, as long as it can still become one.
    const bool may_grow = bytes.size() < kMaxHeaderBytes &&
                          magic.startsWith(bytes.left(magic.size())) &&
                          std::all_of(bytes.begin() + std::min(bytes.size(), magic.size()),
                                      bytes.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
    h.status = may_grow ? Handoff::kIncomplete : Handoff::kMalformed;
    return h;
  }
  h.status = Handoff::kMalformed;
  const QByteArray digits = bytes.mid(magic.size(), end - magic.size());
  if (end >= kMaxHeaderBytes || !bytes.startsWith(magic) || digits.isEmpty() ||
      !std::all_of(digits.begin(), digits.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
    return h;
  const qsizetype length = digits.toLongLong();
  if (length > kMaxHandoffBytes) return h;
  const qsizetype have = bytes.size() - end - 1;
  if (have < length) {
    h.status = Handoff::kIncomplete;
    return h;
  }
  if (have > length) return h;  // more than the header said: no message of ours
  const QByteArray payload = bytes.mid(end + 1);
  if (!payload.isEmpty() && !payload.endsWith('\0')) return h;
  qsizetype from = 0;
  while (from < payload.size()) {
    const qsizetype nul = payload.indexOf('\0', from);
    const qsizetype size = nul - from;
    if (size == 0 || size > kMaxHandoffWordBytes ||
        h.words.size() >= static_cast<std::size_t>(kMaxHandoffWords))
      return Handoff{Handoff::kMalformed, {}};
    h.words.emplace_back(payload.constData() + from, static_cast<std::size_t>(size));
    from = nul + 1;
  }
  h.status = Handoff::kWhole;
  return h;
}

std::optional<std::vector<std::string>> handoff_words(const CommandLine& c,
                                                      const QString& start_dir) {
  if (!c.export_path.empty()) return std::nullopt;
  const std::string dir = QFile::encodeName(QDir(start_dir).absolutePath()).toStdString();
  auto absolute = [&dir](const std::string& path) {
    return !path.empty() && path.front() == '/' ? path : dir + "/" + path;
  };
  std::vector<std::string> words;
  const std::pair<const char*, const std::string*> options[] = {
      {"--time-column", &c.time_column},
      {"--altitude-column", &c.altitude_column},
      {"--unit", &c.unit}};
  for (const auto& [name, value] : options) {
    if (value->empty()) continue;
    words.push_back(name);
    words.push_back(*value);
  }
  for (const auto& in : c.inputs) {
    if (in.log) words.push_back("--log");
    words.push_back(absolute(in.path));
  }
  return words;
}

std::optional<CommandLine> accept_handoff(const std::vector<std::string>& words) {
  CommandLine c = parse_command_line(words);
  if (!c.error.empty() || !c.export_path.empty()) return std::nullopt;
  for (const auto& in : c.inputs) {
    if (in.path.empty() || in.path.front() != '/') return std::nullopt;
  }
  return c;
}

WindowServer::WindowServer(QObject* parent) : QObject(parent) {
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  connect(&server_, &QLocalServer::newConnection, this, &WindowServer::on_connection);
}

WindowServer::Start WindowServer::start(const QString& socket, const CommandLine& c,
                                        const QString& start_dir) {
  const auto words = handoff_words(c, start_dir);
  if (socket.isEmpty() || !words) return Start::kAlone;
  auto ask = [&]() -> std::optional<Start> {
    switch (hand_over(socket, *words)) {
      case HandOver::kTaken:
        return Start::kHandedOver;
      case HandOver::kNotTaken:  // a window that would not take it: this start shows its own
        return Start::kAlone;
      case HandOver::kNoWindow:
        break;
    }
    return std::nullopt;
  };
  if (const auto done = ask()) return *done;
  if (server_.listen(socket)) return Start::kServing;
  if (server_.serverError() != QAbstractSocket::AddressInUseError) return Start::kAlone;
  // The socket is there, yet no window answered: unless one has just begun to serve it,
  // it is left from a window that ended without removing it.
  if (const auto done = ask()) return *done;
  QLocalServer::removeServer(socket);
  return server_.listen(socket) ? Start::kServing : Start::kAlone;
}

void WindowServer::serve(PlotWindow& window) {
  window_ = &window;
  if (!waiting_.empty()) QTimer::singleShot(0, this, [this] { take_waiting(); });
}

void WindowServer::on_connection() {
  while (QLocalSocket* socket = server_.nextPendingConnection()) {
    if (findChildren<QLocalSocket*>(Qt::FindDirectChildrenOnly).size() >= kMaxConnections) {
      socket->abort();
      socket->deleteLater();
      continue;
    }
    socket->setParent(this);
    // Whatever the other end sends, no more than a whole message is held.
    socket->setReadBufferSize(kMaxHeaderBytes + kMaxHandoffBytes + 1);
    auto received = std::make_shared<Received>();
    connect(socket, &QLocalSocket::readyRead, this, [this, socket, received] {
      if (received->answered) return;
      // Never more than a whole message is kept, whatever the other end sends.
      received->bytes.append(
          socket->read(kMaxHeaderBytes + kMaxHandoffBytes + 1 - received->bytes.size()));
      const Handoff h = decode_handoff(received->bytes);
      if (h.status == Handoff::kIncomplete) return;
      received->answered = true;
      received->bytes.clear();
      const std::optional<CommandLine> c =
          h.status == Handoff::kWhole ? accept_handoff(h.words) : std::nullopt;
      socket->write(c ? kTaken : kRefused);
      socket->flush();
      socket->disconnectFromServer();
      if (c) take(*c);
    });
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    // A connection that does not bring a whole message in time is dropped.
    QTimer::singleShot(kMessageMs, socket, [socket] {
      socket->abort();
      socket->deleteLater();
    });
  }
}

void WindowServer::take(const CommandLine& c) {
  waiting_.push_back(c);
  if (waiting_.size() == 1) QTimer::singleShot(0, this, [this] { take_waiting(); });
}

void WindowServer::take_waiting() {
  if (window_ == nullptr || waiting_.empty()) return;
  // Not in the middle of a reading or a question: the window opens it when it is free.
  if (window_->reading() || QApplication::activeModalWidget() != nullptr) {
    QTimer::singleShot(kBusyRetryMs, this, [this] { take_waiting(); });
    return;
  }
  const std::vector<CommandLine> commands = std::move(waiting_);
  waiting_.clear();
  for (const CommandLine& c : commands) {
    PlotWindow& w = *window_;
    const bool shown_all =
        !c.inputs.empty() &&
        std::all_of(c.inputs.begin(), c.inputs.end(), [&w](const CommandLine::Input& in) {
          for (std::size_t i = 0; i < w.flight_count(); ++i) {
            const Flight& f = w.flight(i);
            if (f.kind != FlightKind::kReference && same_file(file_path(f), path_of(in.path)))
              return true;
          }
          return false;
        });
    // The files it shows already are read again, so what the user added and kept stays.
    if (shown_all) {
      w.reload();
    } else if (!c.inputs.empty()) {
      open_inputs(w, c, false);
    }
    w.setWindowState((w.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    w.raise();
    w.activateWindow();
  }
  emit taken();
}

}  // namespace orvplot
