#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>

class QLabel;
class QPushButton;

// The one alert window of the program. It is created at the first alert and
// then only hidden and shown again, never closed. It stays a top-level
// window, placed over the window where the error arose and kept above it as
// a transient window, so that it outlives that window: an alert raised just
// before its window closes is still shown and still answers OK.
class ErreurWindow : public QDialog
{
    Q_OBJECT

public:
    // The window, or nullptr before the first alert of the run.
    static ErreurWindow *instance();
    // The window, created at the first call.
    static ErreurWindow *get();

    // Puts the message in the label (plain text, whatever it holds).
    void Initialisation(const QString &message);
    QString message() const;
    // Shows the window without blocking, over the given window (none: over
    // the middle of the screen), and brings it to the front.
    void showOver(QWidget *parent);

    // The window it was last shown over; null once that window is gone.
    QWidget *attachedTo() const { return m_parent; }

private slots:
    void PushButton1_Pressed();

private:
    ErreurWindow();
    void placeOver(QWidget *parent);

    QPushButton *m_button = nullptr;
    QLabel *m_message = nullptr;
    QLabel *m_icon = nullptr;
    QPointer<QWidget> m_parent;
};

namespace Erreurs {

// Plays the alert sound of the settings, puts the message in the alert
// window and shows it over the parent; returns at once, without waiting for
// the user. A second alert replaces the message of the first.
void ErreurStr(const QString &message, QWidget *parent);

} // namespace Erreurs
