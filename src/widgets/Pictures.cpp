/*
 * Hands out the program's pictures, each loaded from the resources when first asked for and then
 * kept. The accessors at the end go through one shared array, whose first use also registers the
 * release of every pixmap at exit.
 */
#include "widgets/Pictures.h"

#include <QCoreApplication>

#include <array>

namespace {

// The order must match the array in pictures(), since these values index it.
enum Picture { TALInfo2, Poignee, FlecheGauche, FlecheDroite, PiggySmall, RepereDate, PictureCount };

std::array<CachedPicture, PictureCount> &pictures()
{
    static std::array<CachedPicture, PictureCount> all = {
        CachedPicture(QStringLiteral(":/pictures/TAL-Info2.jpg")),
        CachedPicture(QStringLiteral(":/pictures/poignee.jpg")),
        CachedPicture(QStringLiteral(":/pictures/FlecheGauche.jpg")),
        CachedPicture(QStringLiteral(":/pictures/FlecheDroite.jpg")),
        CachedPicture(QStringLiteral(":/pictures/Piggy_small.gif")),
        CachedPicture(QStringLiteral(":/pictures/RepereDate.png")),
    };
    // A static initialiser runs once, so the exit routine is registered once however often
    // pictures() is called.
    static const bool releasedAtExit = [] {
        // Pixmaps must not outlive the application object.
        qAddPostRoutine([] {
            for (CachedPicture &picture : pictures())
                picture.release();
        });
        return true;
    }();
    Q_UNUSED(releasedAtExit);
    return all;
}

} // namespace

const QPixmap &CachedPicture::pixmap()
{
    // A load that fails leaves the pixmap null, so the next call tries again.
    if (m_pixmap.isNull())
        m_pixmap.load(m_path);
    return m_pixmap;
}

const QPixmap &x_TALInfo2() { return pictures()[TALInfo2].pixmap(); }
const QPixmap &x_poignee() { return pictures()[Poignee].pixmap(); }
const QPixmap &x_FlecheGauche() { return pictures()[FlecheGauche].pixmap(); }
const QPixmap &x_FlecheDroite() { return pictures()[FlecheDroite].pixmap(); }
const QPixmap &x_Piggy_small() { return pictures()[PiggySmall].pixmap(); }
const QPixmap &x_RepereDate() { return pictures()[RepereDate].pixmap(); }
