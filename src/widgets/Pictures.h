#pragma once

#include <QPixmap>
#include <QString>

// A picture shipped with the program, read at its first use and kept for the
// rest of the run: every caller shares the one pixmap. A file that did not
// load is tried again at the next call.
class CachedPicture
{
public:
    explicit CachedPicture(QString path) : m_path(std::move(path)) {}
    const QPixmap &pixmap();
    void release() { m_pixmap = QPixmap(); }

private:
    QString m_path;
    QPixmap m_pixmap;
};

// The six pictures, from ":/pictures/". A picture that cannot be read is a
// null pixmap, which the windows show as nothing.
const QPixmap &x_TALInfo2();     // backdrop of the about box, 400 x 300
const QPixmap &x_poignee();      // grip of the splitter bars
const QPixmap &x_FlecheGauche(); // left arrow of the search buttons
const QPixmap &x_FlecheDroite(); // right arrow of the search buttons
const QPixmap &x_Piggy_small();  // piggy bank of the account window
const QPixmap &x_RepereDate();   // sample of today's mark in the ledger
