/*
 * Tracks one printout at a time through two flags in a shared instance.
 */
#include "exchange/PrintActivity.h"

PrintActivity &PrintActivity::instance()
{
    static PrintActivity activity;
    return activity;
}

void PrintActivity::cancel()
{
    if (m_running)
        m_cancelRequested = true;
}

bool PrintActivity::begin()
{
    if (m_running)
        return false;
    m_running = true;
    m_cancelRequested = false;
    return true;
}

void PrintActivity::end()
{
    if (!m_running)
        return;
    // Cleared before the signal, so a directly connected slot finds no printout running.
    m_running = false;
    m_cancelRequested = false;
    emit ended();
}
