#pragma once

#include <QLineEdit>

// A text field that shows an amount. Where the amount is wider than the
// field, a plain QLineEdit scrolls it to its end and hides its sign and
// leading digits ("-53,848,860.99" reads "3,848,860.99"). This field then
// draws it whole in a type small enough to fit, whenever the user is not
// typing in it; while the user types it scrolls as any text field does.
// Its text is always the whole amount.
class AmountField : public QLineEdit
{
    Q_OBJECT

public:
    explicit AmountField(QWidget *parent = nullptr);

    // Where the field draws its text.
    QRect textArea() const;
    // The width the field needs to show this text whole in its own type.
    int widthFor(const QString &text) const;
    // True while the amount is drawn in a smaller type than the field's.
    bool isShrunk() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool beingTyped() const;
};
