/*
 * Sends each question for a file either to Qt's own dialogs or to a replacement installed with
 * set(), which instance() looks up afresh on each call. The scripted replacement plays back
 * prepared answers and records how it was asked.
 */
#include "app/FileChooser.h"

#include <QFileDialog>

namespace {

class DialogFileChooser : public FileChooser
{
public:
    QString openFile(QWidget *parent, const QString &title, const QString &filter) override
    {
        return QFileDialog::getOpenFileName(parent, title, QString(), filter);
    }
    QString saveFile(QWidget *parent, const QString &title, const QString &suggestedName,
                     const QString &filter) override
    {
        return QFileDialog::getSaveFileName(parent, title, suggestedName, filter);
    }
};

FileChooser *g_chooser = nullptr;

} // namespace

FileChooser &FileChooser::instance()
{
    if (g_chooser)
        return *g_chooser;
    // Built on the first call that finds no replacement, then kept until the program exits, so the
    // reference stays valid.
    static DialogFileChooser dialogs;
    return dialogs;
}

void FileChooser::set(FileChooser *chooser)
{
    g_chooser = chooser;
}

QString ScriptedFileChooser::openFile(QWidget *, const QString &title, const QString &filter)
{
    titles << title;
    filters << filter;
    return nextAnswer();
}

QString ScriptedFileChooser::saveFile(QWidget *, const QString &title, const QString &suggestedName,
                                      const QString &filter)
{
    titles << title;
    filters << filter;
    suggestedNames << suggestedName;
    return nextAnswer();
}

QString ScriptedFileChooser::nextAnswer()
{
    // Open and save questions draw on one queue: with two answers, an open takes the first, a save
    // the second, and a third question counts as cancelled.
    return answers.isEmpty() ? QString() : answers.takeFirst();
}
