#pragma once

#include "windows/DocumentWindow.h"

// The small window titled "Tallivor" that carries the menu bar while no
// document window is open: without it there would be no menu to start from.
// Closing it quits the program.
class HubWindow : public DocumentWindow
{
    Q_OBJECT
public:
    explicit HubWindow(QWidget *parent = nullptr);
    bool isDocumentKind() const override { return false; }

protected:
    void closeEvent(QCloseEvent *event) override;
};
