// SPDX-License-Identifier: GPL-3.0-or-later
// One orvplot window per data-point file: a later start hands its files to the window
// over a socket of the user's own, and ends; the window takes only well-formed messages
// of absolute paths, and a socket left by a window that was killed is served anew.
#include "orvplot/view/single_window.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <QFileInfo>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>

#include "tests/orvplot/view/window_fixture.h"
#include "tests/support/child_process.h"

namespace orvplot {
namespace {

using test_support::ChildOptions;
using test_support::ChildProgram;
using test_support::Ending;

TEST(HandoffMessage, OnlyWholeWellFormedBoundedMessagesAreRead) {
  const std::vector<std::string> words = {"--log", "/tmp/a b\n.csv", "/tmp/\xE9.PRN"};
  const QByteArray whole = encode_handoff(words);
  const Handoff h = decode_handoff(whole);
  EXPECT_EQ(h.status, Handoff::kWhole);
  EXPECT_EQ(h.words, words);
  // Every beginning of a message waits for the rest.
  for (qsizetype n = 0; n < whole.size(); ++n)
    EXPECT_EQ(decode_handoff(whole.left(n)).status, Handoff::kIncomplete) << n;
  EXPECT_EQ(decode_handoff(encode_handoff({})).status, Handoff::kWhole);

  const std::string long_word(kMaxHandoffWordBytes + 1, 'x');
  const std::vector<std::string> too_many(kMaxHandoffWords + 1, "/a");
  const struct {
    const char* what;
    QByteArray bytes;
  } malformed[] = {
      {"another program's greeting", "GET / HTTP/1.0\r\n\r\n"},
      {"a header that never ends", QByteArray("orvplot-handoff 1 ") + QByteArray(40, '1')},
      {"a length that is no number", "orvplot-handoff 1 x2\n/a"},
      {"a length beyond the bound", "orvplot-handoff 1 999999\n"},
      {"another version", "orvplot-handoff 2 3\n/a\0"},
      {"more than the header says", whole + "x"},
      {"a word without its end", QByteArray("orvplot-handoff 1 2\n/a")},
      {"an empty word", QByteArray("orvplot-handoff 1 4\n/a\0\0", 24)},
      {"a word too long", encode_handoff({long_word})},
      {"too many words", encode_handoff(too_many)},
  };
  for (const auto& c : malformed)
    EXPECT_EQ(decode_handoff(c.bytes).status, Handoff::kMalformed) << c.what;
}

TEST(HandoffMessage, FilesGoAsAbsolutePathsAndComeInAsTheCommandLineReadsThem) {
  const CommandLine c =
      parse_command_line({"ZLOUTPUT.PRN", "--log", "logs/f.csv", "--unit", "ft", "/abs/B.PRN"});
  const auto words = handoff_words(c, "/work/run");
  ASSERT_TRUE(words);
  EXPECT_EQ(*words, (std::vector<std::string>{"--unit", "ft", "/work/run/ZLOUTPUT.PRN", "--log",
                                              "/work/run/logs/f.csv", "/abs/B.PRN"}));
  const auto taken = accept_handoff(*words);
  ASSERT_TRUE(taken);
  ASSERT_EQ(taken->inputs.size(), 3u);
  EXPECT_EQ(taken->inputs[0].path, "/work/run/ZLOUTPUT.PRN");
  EXPECT_TRUE(taken->inputs[1].log);
  EXPECT_EQ(taken->unit, "ft");
  // An export never goes to a window.
  EXPECT_FALSE(handoff_words(parse_command_line({"A.PRN", "--export", "a.png"}), "/w"));

  const std::vector<std::string> refused[] = {
      {"relative.PRN"},
      {"--log", "f.csv"},
      {"/a.PRN", "--export", "/tmp/x.png"},
      {"--delete-everything", "/a.PRN"},
      {"/a.PRN", "--unit", "furlongs"},
      {"--", "-x"},
  };
  for (const auto& w : refused) EXPECT_FALSE(accept_handoff(w)) << w.front();
}

class SingleWindowTest : public test::WindowTest {
 protected:
  SingleWindowTest() {
    // A runtime folder of the test's own, as the user's session has one: only its owner
    // may enter it.
    // A short path, as a socket's path has a small bound.
    char name[] = "/tmp/orvrunXXXXXX";
    if (::mkdtemp(name) != nullptr) run = name;
    ::chmod(run.c_str(), 0700);
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(run));
  }
  ~SingleWindowTest() override {
    std::error_code ec;
    std::filesystem::remove_all(run, ec);
  }

  ChildOptions options() const {
    ChildOptions o;
    o.dir = dir;
    o.extra_env = {"QT_QPA_PLATFORM=offscreen", "XDG_RUNTIME_DIR=" + run};
    return o;
  }
  std::vector<std::string> orvplot(std::vector<std::string> args) const {
    args.insert(args.begin(), ORVPLOT_PROGRAM);
    return args;
  }
  QString socket_for(const std::vector<std::string>& args) const {
    return window_socket(parse_command_line(args), QString::fromStdString(dir));
  }
  // Serves the window for `args` as the first start does, and opens them in it.
  void serve(const std::vector<std::string>& args) {
    const CommandLine c = parse_command_line(args);
    const QString start = QString::fromStdString(dir);
    ASSERT_EQ(server.start(window_socket(c, start), c, start), WindowServer::Start::kServing);
    server.serve(*window);
    // The files as the start-up folder names them.
    const auto absolute = accept_handoff(*handoff_words(c, start));
    ASSERT_TRUE(absolute);
    open_inputs(*window, *absolute, false);
  }
  // A start of the real program, which must hand over and end with status 0; the test's
  // window serves it meanwhile.
  void start_and_hand_over(const std::vector<std::string>& args) {
    QSignalSpy taken(&server, &WindowServer::taken);
    ChildProgram child(orvplot(args), options());
    ASSERT_TRUE(!taken.isEmpty() || taken.wait(60000)) << "nothing handed over";
    const Ending e = child.wait(std::chrono::seconds(60));
    EXPECT_EQ(e.code(), 0) << e.describe() << child.err();
  }
  // Whether a window answers on `socket` (it may still be starting).
  static bool served(const QString& socket) {
    for (int attempt = 0; attempt < 600; ++attempt) {
      QLocalSocket s;
      s.connectToServer(socket);
      if (s.waitForConnected(1000)) return true;
      QTest::qWait(100);
    }
    return false;
  }
  double apogee(std::size_t flight) const {
    const std::vector<double>& h = window->flight(flight).data.column(Quantity::kAltitude);
    return h.empty() ? 0.0 : *std::max_element(h.begin(), h.end());
  }

  std::string run;
  WindowServer server;
};

TEST_F(SingleWindowTest, ASecondStartHandsItsFilesToTheWindowThatKeepsItsReference) {
  write_points("ZLOUTPUT.PRN", 100);
  serve({"ZLOUTPUT.PRN"});
  ASSERT_TRUE(window->keep_reference());
  ASSERT_EQ(window->flight_count(), 2u);

  // The next Calc writes the file and starts orvplot on it again: the one window shows
  // the new run over the reference it kept.
  write_points("ZLOUTPUT.PRN", 120);
  start_and_hand_over({"ZLOUTPUT.PRN"});
  ASSERT_EQ(window->flight_count(), 2u);
  EXPECT_EQ(window->flight(0).kind, FlightKind::kSimulation);
  EXPECT_NEAR(apogee(0), 120.0, 0.01);
  EXPECT_EQ(window->flight(1).kind, FlightKind::kReference);
  EXPECT_NEAR(apogee(1), 100.0, 0.01);

  // A file the window does not show yet is opened as the command line would: beside it.
  write_points("B.PRN", 80);
  start_and_hand_over({"ZLOUTPUT.PRN", "B.PRN"});
  ASSERT_EQ(window->flight_count(), 3u);
  EXPECT_EQ(QFileInfo(file_path(window->flight(2))).fileName(), "B.PRN");
  EXPECT_NEAR(apogee(2), 80.0, 0.01);
}

TEST_F(SingleWindowTest, TheWindowTakesOnlyWellFormedMessagesOfAbsolutePaths) {
  const QString a = write_points("ZLOUTPUT.PRN", 100);
  const QString b = write_points("B.PRN", 80);
  serve({"ZLOUTPUT.PRN"});
  const QString socket = socket_for({"ZLOUTPUT.PRN"});
  // What the window answers to `bytes`, as a client in this process that waits on the
  // window's events.
  auto send = [&socket](const QByteArray& bytes) {
    QLocalSocket s;
    s.connectToServer(socket);
    EXPECT_TRUE(s.waitForConnected(5000));
    QSignalSpy answered(&s, &QLocalSocket::readyRead);
    s.write(bytes);
    s.flush();
    if (!answered.wait(10000)) return QByteArray("(none)");
    return s.readAll();
  };
  EXPECT_EQ(send("hello\n"), "no\n");
  EXPECT_EQ(send(encode_handoff({"B.PRN"})), "no\n");  // relative: to what?
  EXPECT_EQ(send(encode_handoff({b.toStdString(), "--export", "/tmp/x.png"})), "no\n");
  EXPECT_EQ(send("orvplot-handoff 1 99999999\n"), "no\n");
  QCoreApplication::processEvents();
  EXPECT_EQ(window->flight_count(), 1u);

  QSignalSpy taken(&server, &WindowServer::taken);
  EXPECT_EQ(send(encode_handoff({a.toStdString(), b.toStdString()})), "ok\n");
  ASSERT_TRUE(!taken.isEmpty() || taken.wait(10000));
  EXPECT_EQ(window->flight_count(), 2u);
}

TEST_F(SingleWindowTest, TwoRealStartsAndASocketLeftBehindByAKilledWindow) {
  write_points("ZLOUTPUT.PRN", 100);
  const QString socket = socket_for({"ZLOUTPUT.PRN"});
  // Another file, and the same one named another way.
  EXPECT_NE(socket_for({"B.PRN"}), socket);
  EXPECT_EQ(socket_for({"./ZLOUTPUT.PRN", "--log", "x.csv"}), socket);
  EXPECT_TRUE(socket.startsWith(QString::fromStdString(run) + "/orvplot-"));

  ChildProgram first(orvplot({"ZLOUTPUT.PRN"}), options());
  ASSERT_TRUE(served(socket));
  ChildProgram second(orvplot({"ZLOUTPUT.PRN"}), options());
  const Ending handed = second.wait(std::chrono::seconds(60));
  EXPECT_EQ(handed.code(), 0) << handed.describe() << second.err();
  // The socket is the user's only.
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(socket).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 077, 0u);

  // Killed, the first window leaves its socket behind; the next start serves in its place
  // and a start after it hands over to it.
  first.send(SIGKILL);
  first.wait();
  ASSERT_TRUE(QFileInfo::exists(socket));
  ChildProgram third(orvplot({"ZLOUTPUT.PRN"}), options());
  ASSERT_TRUE(served(socket));
  ChildProgram fourth(orvplot({"ZLOUTPUT.PRN"}), options());
  const Ending again = fourth.wait(std::chrono::seconds(60));
  EXPECT_EQ(again.code(), 0) << again.describe() << fourth.err();
  third.send(SIGTERM);
  EXPECT_EQ(third.wait().code(), 143);
}

}  // namespace
}  // namespace orvplot
