#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

// A small question with a row of buttons that each answer with a fixed text.
// One instance per kind lives for the whole run, top-level and hidden between
// uses. A showing is application-modal and always ends with an answer of its
// own: the answer is cleared before it shows, and any way out that is not a
// button (Escape, the window manager) answers "Cancel". A caller that asks
// while the question is already up for another caller gets "Cancel" at
// once, so nobody ever reads somebody else's answer.
class ConfirmationDialog : public QDialog
{
    Q_OBJECT

public:
    // The answer of the last showing.
    QString ButtonPressed;

    // Shows the question over the parent (or alone) and waits for the answer.
    QString ask(QWidget *parent);

protected:
    ConfirmationDialog(const char *name, const QSize &size);
    QLabel *addQuestion(const QString &text, const QRect &bounds);
    QPushButton *addButton(const char *name, const QString &caption, const QRect &bounds,
                           const QString &answer);
    void addCautionIcon();
    // A path shown in a question wraps after any of its slashes, not only
    // at its blanks: a long one without blanks would run out of the window.
    static QString wrappablePath(const QString &file);

    void reject() override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void answer(const QString &text);
    void placeOver(QWidget *parent);
    bool m_asking = false;
};
