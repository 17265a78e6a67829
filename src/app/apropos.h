#pragma once

#include <QPixmap>
#include <QWidget>

class QLabel;
class QTimer;

// The about box: picture, description, credits and version. It opens by
// itself at start-up as a splash that closes 2000 ms later; opened from the
// About item it stays until clicked or closed. At most one is open.
class apropos : public QWidget
{
    Q_OBJECT
public:
    // The open about box, or a new one, which opens at once.
    static apropos *instance();
    // The open one, or nullptr; creates nothing.
    static apropos *existing();

    // While true, the timer closes the window.
    bool Temporisation = true;

    QLabel *StVersion() const { return m_version; }
    QTimer *Timer1() const { return m_timer; }
    void Timer1_Action();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    apropos();
    void Layout();
    void CreateControls();
    QLabel *addLabel(const char *name, const QRect &bounds, int pixelSize, bool bold, bool wrap,
                     Qt::Alignment alignment, const QColor &colour, const QString &text);

    QPixmap m_backdrop;
    QLabel *m_version = nullptr;
    QTimer *m_timer = nullptr;
};
