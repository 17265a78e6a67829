#pragma once

class Capplication;
class QApplication;
class RunningProgram;

// The program's own start-up steps, in the order in which Main runs them.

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
