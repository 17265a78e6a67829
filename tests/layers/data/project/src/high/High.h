#pragma once

#include <QObject>

// The upper layer's object.
class High : public QObject
{
    Q_OBJECT

public:
    QString name() const;
};
