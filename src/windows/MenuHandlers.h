#pragma once

#include <QHash>
#include <QString>

#include <functional>
#include <utility>

// Handlers bound under menu-item names, by the application and by each
// window of the document kind.
class MenuHandlers
{
public:
    void bind(const QString &itemName, std::function<void()> handler)
    {
        m_handlers.insert(itemName, std::move(handler));
    }
    bool has(const QString &itemName) const { return m_handlers.contains(itemName); }
    // Runs the handler bound under the name; false when there is none.
    bool run(const QString &itemName) const
    {
        const auto found = m_handlers.constFind(itemName);
        if (found == m_handlers.constEnd() || !*found)
            return false;
        // A copy: the handler may close, and so destroy, its owner.
        const std::function<void()> handler = *found;
        handler();
        return true;
    }
    void clear() { m_handlers.clear(); }

private:
    QHash<QString, std::function<void()>> m_handlers;
};
