#pragma once

#include <QFileDialog>

// Qt's own file dialog (never the desktop's: the name typed in its field
// must be read), which takes a name as the kernel reads it. Qt takes ".."
// out of a typed name as text, and hands over `lk/Acct.tvr` for
// `lk/link/../Acct.tvr` whenever a file is there, though with
// `link -> ../real/sub` the kernel reads `real/Acct.tvr`. Here the name
// typed is joined to the folder the dialog shows, nothing taken out, and
// the kernel resolves it: the file chosen is the one `cat` would read.
//
// No Q_OBJECT of its own: to whatever looks at the windows up, it is Qt's
// QFileDialog.
class FileChooserDialog : public QFileDialog
{
public:
    enum class Purpose { Open, Save };

    // `start`: the folder to open in, or a file in it to suggest; empty
    // for the folder Qt opens in by default. A save asks nothing about a
    // file that exists (the program asks once, about the name it writes).
    FileChooserDialog(QWidget *parent, const QString &title, const QString &start, const QString &filter,
                      Purpose purpose);

    // Once accepted: the name typed, joined to the dialog's folder (an
    // absolute name as it was typed), with "~" for the home folder; empty
    // when cancelled. A folder typed is gone into, as in Qt's dialog, but
    // the folder the kernel reaches.
    QString chosen() const { return m_chosen; }

    void accept() override;

private:
    // The name typed in the field, joined as chosen() says; empty when
    // nothing is typed.
    QString typedPath() const;
    // Open is enabled for a name typed whose file the kernel finds, which
    // Qt, looking for the file the text names, may not find.
    void enableOpenForTypedName();

    QString m_chosen;
};
