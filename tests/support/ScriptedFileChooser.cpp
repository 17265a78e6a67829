/*
 * Logs a question's arguments before taking its answer, so index n of titles and filters is the
 * nth question of either kind; folders and suggestedNames grow only on saves, so their indexes
 * count saves alone.
 */
#include "support/ScriptedFileChooser.h"

QString ScriptedFileChooser::openFile(QWidget *, const QString &title, const QString &filter)
{
    titles << title;
    filters << filter;
    return nextAnswer();
}

QString ScriptedFileChooser::saveFile(QWidget *, const QString &title, const QString &folder,
                                      const QString &suggestedName, const QString &filter)
{
    titles << title;
    filters << filter;
    folders << folder;
    suggestedNames << suggestedName;
    return nextAnswer();
}

QString ScriptedFileChooser::nextAnswer()
{
    return answers.isEmpty() ? QString() : answers.takeFirst();
}
