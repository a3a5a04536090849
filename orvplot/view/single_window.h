// SPDX-License-Identifier: GPL-3.0-or-later
// One orvplot window per data-point file. The first start serves a local socket named
// after the user and the file (or, without a file, the start-up folder); a later start
// on the same file hands its command line to that window, which reads the files again
// or opens what it does not show yet, and ends with status 0. zeniloft starts
// `orvplot ZLOUTPUT.PRN` after every Calc, so one window follows every run and keeps its
// reference and logs. --export and --summary never take part.
//
// The socket lies in the user's runtime folder, which only the user may enter, and is
// made for the user only. What arrives is taken only when it is a well-formed, bounded
// message of absolute paths and the options the command line knows, and is then read as
// the command line would be.
#pragma once

#include <QByteArray>
#include <QLocalServer>
#include <QObject>
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "orvplot/view/command_line.h"

namespace orvplot {

class PlotWindow;

// Every flight of the command line into `window`, the first file in place of what it
// shows. False when one could not be read (the window's notice says why).
// `report`: each reading's trouble also on stderr (no window shows it).
bool open_inputs(PlotWindow& window, const CommandLine& c, bool report);

// The full path of the socket of the window for `c` started in `start_dir`: in the
// user's runtime folder, named after the user id and the canonical path of the first
// data-point file of `c`, or of `start_dir` when it names none.
QString window_socket(const CommandLine& c, const QString& start_dir);

// Bounds of a message: no command line of a user comes near them.
constexpr int kMaxHandoffWords = 256;
constexpr int kMaxHandoffWordBytes = 4096;
constexpr int kMaxHandoffBytes = 64 * 1024;

// The words of a command line as a message: a header line with the length of what
// follows, then each word ended by a NUL byte.
QByteArray encode_handoff(const std::vector<std::string>& words);
// What the bytes received so far hold: the beginning of a message, something that is
// no message within the bounds (an empty word is none either), or a whole message.
struct Handoff {
  enum Status { kIncomplete, kMalformed, kWhole } status = kIncomplete;
  std::vector<std::string> words;
};
Handoff decode_handoff(const QByteArray& bytes);
// The command line as a running window may read it: each file an absolute path (made
// so against `start_dir`), the options as given. Nothing for one that cannot be handed
// over (an --export).
std::optional<std::vector<std::string>> handoff_words(const CommandLine& c,
                                                      const QString& start_dir);
// A handed-over command line as the window takes it: the command line's rules, every
// file an absolute path, no --export. Nothing for anything else.
std::optional<CommandLine> accept_handoff(const std::vector<std::string>& words);

// The first start serves; a later one hands over.
class WindowServer : public QObject {
  Q_OBJECT

 public:
  enum class Start {
    kHandedOver,  // a window took the command line: this start ends with status 0
    kServing,     // this start shows the window and serves the socket
    kAlone,       // the socket could not be served: this start shows a window of its own
  };

  explicit WindowServer(QObject* parent = nullptr);

  // Hands `c` to the window serving `socket`, or else serves it (a socket left behind
  // by a window that ended without removing it is replaced).
  Start start(const QString& socket, const CommandLine& c, const QString& start_dir);
  // What later starts hand over goes to `window`: once it is neither reading nor
  // showing a dialog, it reads its files again when it shows them all already, and
  // opens them as its command line would otherwise. The window is raised.
  void serve(PlotWindow& window);

 signals:
  // A handed-over command line was taken into the window.
  void taken();

 private:
  void on_connection();
  void take(const CommandLine& c);
  void take_waiting();

  QLocalServer server_;
  PlotWindow* window_ = nullptr;
  std::vector<CommandLine> waiting_;  // taken, to be opened when the window is free
};

}  // namespace orvplot
