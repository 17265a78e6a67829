#pragma once

#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>
#include <vector>

class LedgerModel;

// Texts read from bytes, found by their bytes: each distinct text is decoded
// (DocumentText::decode) and entered once, in the ledger's table of texts or
// wherever the reader keeps them, and every other field that holds the same
// bytes only looks its index up. The bytes must outlive this object.
class ReadTexts
{
public:
    // Enters a text decoded for the first time; returns the index it has
    // where it was entered.
    using Enter = std::function<quint32(const QString &text)>;

    explicit ReadTexts(Enter enter) : m_enter(std::move(enter)) {}
    // Into the ledger's table of texts.
    explicit ReadTexts(LedgerModel &ledger);

    quint32 index(QByteArrayView bytes);

    // Texts longer than a text that comes in are entered cut to that limit
    // (Limits::decodedCut), never decoded whole; shortened() then tells.
    void cutLongTexts() { m_cutLong = true; }
    bool shortened() const { return m_shortened; }

private:
    struct Entry
    {
        const char *data = nullptr;
        quint64 hash = 0;
        quint32 size = 0;
        quint32 index = 0;
    };
    // Past this many distinct texts new ones are decoded without being kept.
    static constexpr size_t kMaximumEntries = size_t(1) << 21;

    void grow();

    Enter m_enter;
    std::optional<quint32> m_empty;
    bool m_cutLong = false;
    bool m_shortened = false;
    std::vector<Entry> m_entries = std::vector<Entry>(256);
    size_t m_used = 0;
};
