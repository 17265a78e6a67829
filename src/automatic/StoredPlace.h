#pragma once

#include "automatic/AutoListModel.h"

#include <QRect>
#include <QSize>

#include <cstddef>

class Account;

// Where an account keeps the place of a window that works for it (saved
// with its document): left and top, and for a window the user can resize,
// width and height too.
struct StoredPlace
{
    int Account::*left = nullptr;
    int Account::*top = nullptr;
    int Account::*width = nullptr;
    int Account::*height = nullptr;

    // The stored bounds (StoredGeometry::keptRect); a window of fixed size
    // keeps the size given.
    QRect bounds(const Account &account, const QSize &fixedSize = QSize()) const;
    // Stores the bounds; the account is not marked modified.
    void keep(Account &account, const QRect &bounds) const;
};

// Where one control stands in the monthly design and in the yearly one: the
// rows of a table that shows the two side by side.
template <typename Design>
struct ControlPlace
{
    QRect Design::*control;
    QRect monthly;
    QRect yearly;
};

template <typename Design, std::size_t Count>
void placeControls(Design &design, const ControlPlace<Design> (&places)[Count], AutoKind kind)
{
    for (const ControlPlace<Design> &place : places)
        design.*(place.control) = kind == AutoKind::Monthly ? place.monthly : place.yearly;
}
