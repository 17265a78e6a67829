#pragma once

// The wait cursor over every window for as long as it lives: a long task
// run in the event loop's place (an import, an export) shows that it works,
// and whatever path it leaves by gives the cursor back.
class WaitCursor
{
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};
