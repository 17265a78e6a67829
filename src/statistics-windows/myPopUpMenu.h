#pragma once

#include <QComboBox>

// The pop-up menu of the statistics window's dates. The mouse wheel steps
// its choice one row per wheel event: away from the user (a positive
// vertical delta) to the next row, wrapping from the last row to the first;
// toward the user to the previous row, wrapping from the first to the last.
// A step changes the choice as a choice in the menu does
// (currentIndexChanged).
class myPopUpMenu : public QComboBox
{
    Q_OBJECT

public:
    explicit myPopUpMenu(QWidget *parent = nullptr);

    // One step by the sign of the vertical delta; a zero delta does nothing.
    // The event is left to others (false), as nothing else acts on it.
    bool Event_MouseWheel(int x, int y, int deltaX, int deltaY);
    // The next row, row 0 after the last (and when none is chosen).
    void Incrementation();
    // The previous row, the last row before row 0 (and when none is chosen).
    void decrementation();

protected:
    void wheelEvent(QWheelEvent *event) override;
};
