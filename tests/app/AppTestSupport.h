#pragma once

#include "support/ScopedEnvironment.h"

#include "app/Capplication.h"
#include "numbers/Clock.h"
#include "sounds/SoundOutput.h"
#include "support/ScriptedFileChooser.h"
#include "support/WindowTestSupport.h"
#include "windows/DocumentWindow.h"

#include <gtest/gtest.h>

#include <QList>
#include <QSet>

#include <memory>

class Fenetre1;

// A window of the document kind with a few commands of its own.
class TestWindow : public DocumentWindow
{
    Q_OBJECT
public:
    TestWindow();
    void Event_MenuBarSelected() override;

    bool selected = false;
    bool refuseClosing = false;
    int saves = 0;
    int copies = 0;

protected:
    void closeEvent(QCloseEvent *event) override;
};

// Account windows still open.
QList<Fenetre1 *> accountWindows();

// The application as start-up builds it, with a fixed day, recorded sounds,
// scripted file dialogs and a private configuration folder.
class ApplicationFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<ScopedEnvironment> environment;
    FixedClock clock{QDate(2026, 3, 5)};
    RecordingSoundOutput sounds;
    ScriptedFileChooser chooser;
    std::unique_ptr<Capplication> application;
};
