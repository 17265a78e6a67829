#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The open-file and save-file dialogs, behind a seam that tests replace.
class FileChooser
{
public:
    virtual ~FileChooser() = default;
    // The chosen file's path, or empty text when the user cancelled.
    virtual QString openFile(QWidget *parent, const QString &title, const QString &filter) = 0;
    virtual QString saveFile(QWidget *parent, const QString &title, const QString &suggestedName,
                             const QString &filter) = 0;

    static FileChooser &instance();
    // Not owned; nullptr restores the real dialogs.
    static void set(FileChooser *chooser);
};

// Answers with the paths given, in order, then with "cancelled"; records the
// titles and filters it was asked with.
class ScriptedFileChooser : public FileChooser
{
public:
    QString openFile(QWidget *parent, const QString &title, const QString &filter) override;
    QString saveFile(QWidget *parent, const QString &title, const QString &suggestedName,
                     const QString &filter) override;
    QStringList answers;
    QStringList titles;
    QStringList filters;
    QStringList suggestedNames;

private:
    QString nextAnswer();
};
