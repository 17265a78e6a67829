#pragma once

#include "entry-windows/ConfirmationDialog.h"

class FileHold;
class QLabel;

// Asks, before Save As or an export writes over an existing file, whether
// that file is to be replaced: "Replace" or "Cancel". It is the only such
// question (the file dialog asks none), asked about the name that will be
// written, ".tvr" added or not. Cancel is the default, and any way out
// that is not a button (Escape, the window manager) cancels: nothing is
// written.
class ReplaceFile : public ConfirmationDialog
{
    Q_OBJECT

public:
    // The application's instance, created at the first use.
    static ReplaceFile *instance();
    // The instance if one was created, else nullptr.
    static ReplaceFile *existing();

    // What would replace the file.
    enum class With { Account, Export };

    // Whether a write may go on at that path: yes when no file is there
    // (nothing, a link to nothing, a name that can lead to none: the write
    // then says what the system answered), or
    // when what is there is refused by the write itself (a folder, a file
    // another program holds; `own` is the writer's own hold, which is no
    // other's); else the answer to the question.
    static bool mayReplace(const QString &file, QWidget *parent, With with = With::Account,
                           const FileHold *own = nullptr);
    // Shows the question over the parent, naming the file, and waits; true
    // for Replace.
    bool askToReplace(const QString &file, QWidget *parent, With with = With::Account);
    // The question about that file, as askToReplace puts it.
    void setFile(const QString &file, With with = With::Account);

private:
    ReplaceFile();

    QLabel *m_question = nullptr;
};
