#pragma once

#include "entry/ConfirmationDialog.h"

class QLabel;

// Asks, before Save As writes over an existing file under a name that the
// program completed (the document's ".tvr" added to the name typed, which
// the file dialog asked about instead), whether that file is to be
// replaced: "Replace" or "Cancel". Cancel is the default, and any way out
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

    // Shows the question over the parent, naming the file, and waits; true
    // for Replace.
    bool askToReplace(const QString &file, QWidget *parent);
    // The question about that file, as askToReplace puts it.
    void setFile(const QString &file);

private:
    ReplaceFile();

    QLabel *m_question = nullptr;
};
