#pragma once

#include <QLayout>
#include <QList>
#include <QRect>
#include <QSize>

// Places widgets at fixed positions designed for one size of their parent,
// each locked to some of the parent's edges: a widget locked to the right
// edge only moves with it, one locked to the left and the right edges
// stretches with the parent, and likewise for top and bottom. The designed
// size is also the parent's minimum size.
class AnchoredLayout : public QLayout
{
    Q_OBJECT

public:
    enum Edge { Left = 0x1, Top = 0x2, Right = 0x4, Bottom = 0x8 };
    Q_DECLARE_FLAGS(Edges, Edge)

    explicit AnchoredLayout(const QSize &designSize, QWidget *parent = nullptr);
    ~AnchoredLayout() override;

    void addWidget(QWidget *widget, const QRect &designed, Edges edges);
    // Gives a widget of the layout another designed rectangle, at once.
    void setDesigned(QWidget *widget, const QRect &designed);

    // Where the widget goes when the parent's content is that size.
    static QRect place(const QRect &designed, Edges edges, const QSize &designSize, const QSize &size);

    void addItem(QLayoutItem *item) override;
    QSize sizeHint() const override { return m_designSize; }
    QSize minimumSize() const override { return m_designSize; }
    void setGeometry(const QRect &rect) override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    int count() const override { return int(m_entries.size()); }

private:
    struct Entry
    {
        QLayoutItem *item = nullptr;
        QRect designed;
        Edges edges;
    };
    QList<Entry> m_entries;
    QSize m_designSize;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(AnchoredLayout::Edges)
