/*
 * Joins lowName() to the object name that setupUi leaves on a widget.
 */
#include "high/High.h"

#include "ui_HighForm.h"

#include <QWidget>

#include <low/Low.h>

QString High::name() const
{
    QWidget form;
    Ui::HighForm ui;
    ui.setupUi(&form);
    return lowName() + form.objectName();
}
