#pragma once

#include <QStringList>

class QWidget;

// The texts that painting the widget (and its children) draws, in order:
// what the user reads, after any eliding.
QStringList drawnTexts(QWidget *widget);
