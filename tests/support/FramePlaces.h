#pragma once

#include <QHash>
#include <QList>
#include <QRect>
#include <QString>

#include <xcb/xcb.h>

// Every place and size the window manager gave the frames on the screen, as
// the X server tells any client that watches the root window: what a user
// saw of a window from the moment it appeared. Kept from this object's
// making on; a window that appears at one place and then moves or changes
// size has more than one. And the frames asked of the window manager ahead.
class FramePlaces
{
public:
    // On the server of DISPLAY, with a connection of its own.
    FramePlaces();
    ~FramePlaces();
    FramePlaces(const FramePlaces &) = delete;
    FramePlaces &operator=(const FramePlaces &) = delete;

    bool connected() const { return m_connection != nullptr; }

    // The frame around the client window (a window id of any program on
    // the server), each place and size it took while mapped, the one it
    // was mapped at first; empty when it was never mapped. Takes in first
    // every event the server sent before this call: call it once the
    // window manager has handled what the program asked (see
    // waitForWindowManager).
    QList<QRect> placesOf(quint32 client);

    // The windows whose frame was asked of the window manager before they
    // were shown (_NET_REQUEST_FRAME_EXTENTS, sent to the root), in order.
    QList<quint32> framesAsked();

    // "x,y wxh, then x,y wxh": the places, for a failure's message.
    static QString described(const QList<QRect> &places);

private:
    void takeIn();
    xcb_window_t frameOf(xcb_window_t client) const;

    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_root = 0;
    xcb_atom_t m_question = XCB_ATOM_NONE;
    QList<quint32> m_asked;
    QHash<xcb_window_t, QRect> m_geometry;
    QHash<xcb_window_t, QList<QRect>> m_shown;
};
