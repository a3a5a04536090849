// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/qtview/qt_platform.h"

#include <QApplication>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cstdlib>

#include "common/files.h"
#include "common/qtview/form_window.h"
#include "common/qtview/qimage_canvas.h"
#include "common/qtview/qt_convert.h"

namespace common::qtview {

namespace {

// Events are processed at most this often during a long computation.
constexpr int kEventIntervalMs = 15;
// Only every so many calls look at the clock.
constexpr unsigned long kCallsPerCheck = 256;

// The most lines a box keeps of a text too tall for the screen: the first paragraph
// (what happened) when it is no longer.
constexpr int kHeadLines = 8;

// A long report (an import's refusals, one per line) would make a box taller than the
// screen, with its buttons out of reach. Such a box keeps its first paragraph; the rest
// goes under Show Details, which scrolls.
void keep_within_screen(QMessageBox& box) {
  const QScreen* screen = box.screen();
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  // Room for the window's frame and for the details when they are shown.
  const int room = screen->availableGeometry().height() * 3 / 4;
  if (box.sizeHint().height() <= room) return;
  QStringList lines = box.text().split(QLatin1Char('\n'));
  qsizetype head = lines.indexOf(QString());
  if (head < 1 || head > kHeadLines) head = std::min<qsizetype>(kHeadLines, lines.size());
  QStringList rest = lines.mid(head);
  while (!rest.isEmpty() && rest.front().isEmpty()) rest.removeFirst();
  box.setText(lines.mid(0, head).join(QLatin1Char('\n')));
  box.setDetailedText(rest.join(QLatin1Char('\n')));
}

}  // namespace

QStringList to_qt_filters(const std::string& filter) {
  QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
  QStringList result;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString description = parts[i].trimmed();
    // The description may already show its patterns; Qt reads them from the last
    // parentheses, so they are written once, from the pattern part.
    qsizetype open = description.lastIndexOf(QLatin1Char('('));
    if (open > 0 && description.endsWith(QLatin1Char(')')))
      description = description.left(open).trimmed();
    QStringList patterns;
    for (QString p : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
      p = p.trimmed();
      if (p == QLatin1String("*.*") || p == QLatin1String("*")) {
        patterns = QStringList{QStringLiteral("*")};
        break;
      }
      for (const QString& variant : {p.toLower(), p.toUpper()}) {
        if (!patterns.contains(variant)) patterns << variant;
      }
    }
    if (patterns.isEmpty()) continue;
    if (description.isEmpty()) description = patterns.join(QLatin1Char(' '));
    result << description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                  QLatin1Char(')');
  }
  return result;
}

QtPlatform::QtPlatform() : program_dirs_(program_directories()) { since_events_.start(); }

void QtPlatform::add_window(FormWindow* window) { windows_.push_back(window); }

void QtPlatform::remove_window(FormWindow* window) {
  windows_.erase(std::remove(windows_.begin(), windows_.end(), window), windows_.end());
  if (last_active_ == window) last_active_ = nullptr;
}

void QtPlatform::sync_windows() {
  std::vector<FormWindow*> windows = windows_;
  for (FormWindow* w : windows) {
    if (std::find(windows_.begin(), windows_.end(), w) != windows_.end()) w->sync();
  }
}

bool QtPlatform::note_activation(FormWindow* window) {
  if (window == last_active_) return false;
  last_active_ = window;
  return true;
}

QWidget* QtPlatform::dialog_parent() const {
  if (QWidget* active = QApplication::activeWindow()) return active;
  if (last_active_ != nullptr && last_active_->isVisible()) return last_active_;
  for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) {
    if ((*it)->isVisible()) return *it;
  }
  return nullptr;
}

int QtPlatform::message_box(const std::string& text, MsgButtons buttons, MsgIcon icon,
                            const std::string& title) {
  if (ended_) return buttons == MsgButtons::ok ? kAnswerOk : kAnswerCancel;
  sync_windows();  // the window shows what the handler did so far
  QMessageBox box(dialog_parent());
  box.setWindowTitle(to_qstring(title));
  box.setTextFormat(Qt::PlainText);
  box.setText(to_qstring(text));
  switch (icon) {
    case MsgIcon::critical:
      box.setIcon(QMessageBox::Critical);
      break;
    case MsgIcon::question:
      box.setIcon(QMessageBox::Question);
      break;
    case MsgIcon::exclamation:
      box.setIcon(QMessageBox::Warning);
      break;
    case MsgIcon::information:
      box.setIcon(QMessageBox::Information);
      break;
    case MsgIcon::none:
      box.setIcon(QMessageBox::NoIcon);
      break;
  }
  QMessageBox::StandardButtons set;
  QMessageBox::StandardButton first = QMessageBox::Ok;
  QMessageBox::StandardButton escape = QMessageBox::Ok;
  switch (buttons) {
    case MsgButtons::ok:
      set = QMessageBox::Ok;
      break;
    case MsgButtons::ok_cancel:
      set = QMessageBox::Ok | QMessageBox::Cancel;
      escape = QMessageBox::Cancel;
      break;
    case MsgButtons::yes_no_cancel:
      set = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
      first = QMessageBox::Yes;
      escape = QMessageBox::Cancel;
      break;
    case MsgButtons::yes_no:
      set = QMessageBox::Yes | QMessageBox::No;
      first = QMessageBox::Yes;
      escape = QMessageBox::No;
      break;
  }
  box.setStandardButtons(set);
  box.setDefaultButton(first);
  box.setEscapeButton(escape);
  keep_within_screen(box);
  box.exec();
  QAbstractButton* clicked = box.clickedButton();
  QMessageBox::StandardButton answer = clicked != nullptr ? box.standardButton(clicked) : escape;
  switch (answer) {
    case QMessageBox::Ok:
      return kAnswerOk;
    case QMessageBox::Yes:
      return kAnswerYes;
    case QMessageBox::No:
      return kAnswerNo;
    default:
      return kAnswerCancel;
  }
}

std::optional<FileChoice> QtPlatform::file_dialog(const FileDialogRequest& request) {
  if (ended_) return std::nullopt;
  sync_windows();
  QFileDialog dialog(dialog_parent(), to_qstring(request.title),
                     QString::fromStdString(request.initial_dir));
  QStringList filters = to_qt_filters(request.filter);
  if (!filters.isEmpty()) dialog.setNameFilters(filters);
  dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(request.save       ? QFileDialog::AnyFile
                     : request.multiple ? QFileDialog::ExistingFiles
                                        : QFileDialog::ExistingFile);
  if (!request.default_ext.empty())
    dialog.setDefaultSuffix(QString::fromStdString(request.default_ext));
  if (!request.file_name.empty()) dialog.selectFile(QString::fromStdString(request.file_name));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  QFileInfo info(dialog.selectedFiles().constFirst());
  if (request.save && info.suffix().isEmpty() && !request.default_ext.empty()) {
    info.setFile(info.absoluteFilePath() + QLatin1Char('.') +
                 QString::fromStdString(request.default_ext));
  }
  FileChoice choice;
  choice.path = QDir::toNativeSeparators(info.absoluteFilePath()).toStdString();
  choice.directory = QDir::toNativeSeparators(info.absolutePath()).toStdString();
  choice.file_title = info.fileName().toStdString();
  if (request.multiple) {
    for (const QString& f : dialog.selectedFiles()) {
      choice.paths.push_back(
          QDir::toNativeSeparators(QFileInfo(f).absoluteFilePath()).toStdString());
    }
  }
  return choice;
}

std::optional<Color> QtPlatform::choose_color(Color initial, const std::string& title) {
  if (ended_) return std::nullopt;
  sync_windows();
  QColor chosen = QColorDialog::getColor(to_qcolor(initial), dialog_parent(), to_qstring(title));
  if (!chosen.isValid()) return std::nullopt;
  return from_qcolor(chosen);
}

bool QtPlatform::start_program(const std::vector<std::string>& argv) {
  if (argv.empty() || argv.front().empty()) return false;
  // Beside our own executables (an install puts them together), then the search path;
  // never the start-up directory, which holds data that someone may have handed over.
  // The program still runs in the start-up directory, where its files are.
  const std::string start_dir = current_directory();
  const char* path = std::getenv("PATH");
  const std::string program = find_program(argv.front(), program_dirs_, path ? path : "");
  if (program.empty()) return false;
  QStringList args;
  for (std::size_t i = 1; i < argv.size(); ++i) args << QString::fromStdString(argv[i]);
  // An argument vector, never a shell: nothing in the arguments is interpreted.
  return QProcess::startDetached(QString::fromStdString(program), args,
                                 QString::fromStdString(start_dir));
}

bool QtPlatform::open_document(const std::string& path, std::function<void()> failed) {
  const QFileInfo file(QString::fromStdString(path));
  const QString document = QDir::cleanPath(file.absoluteFilePath());
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
  // The desktop's opener, found by the rule for every outside program: never through an
  // empty or relative entry of PATH, which would mean the start-up directory, where a
  // planted "xdg-open" must not run. The opener itself looks up the viewer: it gets the
  // absolute entries only, and runs in the document's folder, not among the data.
  const char* search = std::getenv("PATH");
  const std::string opener = find_program("xdg-open", {}, search ? search : "");
  if (opener.empty()) return false;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("PATH"),
                     QString::fromStdString(absolute_search_path(search ? search : "")));
  // Watched to its end, so that it is reaped and an opener that finds no viewer is told.
  // It has no parent: a viewer still open when the program ends (the opener may wait for
  // it) is left running, not killed with a QProcess destroyed at the end.
  auto* process = new QProcess;
  process->setProgram(QString::fromStdString(opener));
  process->setArguments({document});
  process->setProcessEnvironment(environment);
  process->setWorkingDirectory(file.absolutePath());
  process->setStandardInputFile(QProcess::nullDevice());
  process->setStandardOutputFile(QProcess::nullDevice());
  process->setStandardErrorFile(QProcess::nullDevice());
  QObject::connect(process, &QProcess::finished, process,
                   [process, failed](int code, QProcess::ExitStatus status) {
                     process->deleteLater();
                     if ((status != QProcess::NormalExit || code != 0) && failed) failed();
                   });
  QObject::connect(process, &QProcess::errorOccurred, process,
                   [process, failed](QProcess::ProcessError error) {
                     if (error != QProcess::FailedToStart) return;
                     process->deleteLater();
                     if (failed) QTimer::singleShot(0, [failed] { failed(); });
                   });
  process->start();
  return true;
#else
  (void)failed;  // the desktop's services tell at once whether a viewer took it
  return QDesktopServices::openUrl(QUrl::fromLocalFile(document));
#endif
}

void QtPlatform::beep() { QApplication::beep(); }

void QtPlatform::do_events() {
  if (ended_ || ++calls_ % kCallsPerCheck != 0) return;
  if (since_events_.elapsed() < kEventIntervalMs) return;
  sync_windows();
  QCoreApplication::processEvents();
  since_events_.restart();
}

void QtPlatform::do_events_now() {
  if (ended_) return;
  sync_windows();
  // This pass shows a notice: the pictures must be whole by then, not wait for their
  // held-back repaint.
  std::vector<FormWindow*> windows = windows_;
  for (FormWindow* w : windows) w->show_pictures_now();
  QCoreApplication::processEvents();
  since_events_.restart();
}

void QtPlatform::show_modal(Form& form) {
  if (ended_) return;
  sync_windows();
  FormWindow window(form, *this, dialog_parent(), true);
  window.run_modal();
}

std::unique_ptr<Canvas> QtPlatform::make_canvas(int width_twips, int height_twips) {
  return std::make_unique<QImageCanvas>(to_px(width_twips), to_px(height_twips));
}

void QtPlatform::end_program() { end_program_with(0); }

void QtPlatform::end_program_with(int status) {
  if (ended_) return;
  ended_ = true;
  exit_status_ = status;
  std::vector<FormWindow*> windows = windows_;
  for (FormWindow* w : windows) w->close_quietly();
  QCoreApplication::exit(status);
  // When the event loop has not started yet, it ends as soon as it does.
  QTimer::singleShot(0, QCoreApplication::instance(), [status] { QCoreApplication::exit(status); });
}

int QtPlatform::screen_width_twips() const {
  QScreen* s = QGuiApplication::primaryScreen();
  return s != nullptr ? s->size().width() * kTwipsPerPixel : Platform::screen_width_twips();
}

int QtPlatform::screen_height_twips() const {
  QScreen* s = QGuiApplication::primaryScreen();
  return s != nullptr ? s->size().height() * kTwipsPerPixel : Platform::screen_height_twips();
}

}  // namespace common::qtview
