#pragma once

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

// The X11 display the program's windows are on, for what the toolkit does
// not ask of it: the program's own connection, and the replies and names
// read there.
namespace X11Display {

// The toolkit's connection to the display; none where the windows are not on
// X11.
xcb_connection_t *programConnection();

// A reply, freed with its owner.
template <typename Reply>
std::unique_ptr<Reply, decltype(&std::free)> owned(Reply *reply)
{
    return {reply, &std::free};
}

// The display's number for a name (an atom), none where it cannot tell.
xcb_atom_t atom(xcb_connection_t *connection, const char *name);

} // namespace X11Display
