#pragma once

#include <QStringList>
#include <functional>

#include <memory>

class Capplication;
class QApplication;
class RunningProgram;

// The program's own start-up steps, in the order in which Main runs them.

// First of all, before any file or socket is opened: whoever started the
// program may have left one of descriptors 0 to 2 closed, and the next file
// or socket opened would take it; what is written on standard error would
// then land there (in the termination socket, where it reads as a signal
// to quit). /dev/null takes each such place.
void OpenClosedStandardDescriptors();

// Creates the application object with its version data and menu bar and
// registers it: from here on App() returns it. The caller owns it.
Capplication *NewAppInstance();
// Binds the application's commands to their menu items.
void ApplicationAddMenuHandlers(Capplication &application);
void InitFileTypes();
Capplication *EarlyStartup();
// Opens the about box as the start-up splash.
void MakeDefaultView();
void LateStartup();

// The program, once its claim has made it so, takes what later runs hand
// over, as the system's "document opened" events, from the event loop on;
// from the moment it begins to quit it leaves them to the run that follows
// it, unless the quit is cancelled.
void ServeLaterRuns(Capplication &application, RunningProgram &running);

// The whole run from the command line: settles whether this run is the
// program, hands its documents over or refuses, and builds the toolkit only
// for a run that serves or must show why it refuses. Returns the exit code.
// `toolkitBuilt`, where given, is called once a serving run has built its
// application object, before anything of the program starts: a test's
// driver of the real run attaches itself there.
int Main(int &argc, char **argv, const std::function<void(QApplication &)> &toolkitBuilt = {});

// The run of the program, which holds the name (running): start-up, the
// documents named on the command line, the event loop until Quit. The
// name is given up once the application's last write is done, before the
// application object goes. Returns the exit code.
int Serve(QApplication &application, std::unique_ptr<RunningProgram> running, const QStringList &documents);
