#pragma once

#include "windows/FileChooser.h"

#include <QStringList>

// Answers with the paths given, in order, then with "cancelled"; records the
// titles, filters, folders and suggested names it was asked with.
class ScriptedFileChooser : public FileChooser
{
public:
    QString openFile(QWidget *parent, const QString &title, const QString &filter) override;
    QString saveFile(QWidget *parent, const QString &title, const QString &folder, const QString &suggestedName,
                     const QString &filter) override;
    QStringList answers;
    QStringList titles;
    QStringList filters;
    QStringList folders;
    QStringList suggestedNames;

private:
    QString nextAnswer();
};
