#pragma once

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

// The program takes what later runs hand over, as the system's "document
// opened" events; from the moment it begins to quit it leaves them to the run
// that follows it, unless the quit is cancelled.
void ServeLaterRuns(Capplication &application, RunningProgram &running);

// The whole run: start-up, the documents named on the command line, the
// event loop until Quit. Returns the exit code.
int Main(QApplication &application);
