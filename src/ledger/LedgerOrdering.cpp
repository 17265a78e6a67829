// Sorting and the binary searches of insertion by date.
#include "ledger/LedgerModel.h"

#include <QHash>

#include <algorithm>
#include <numeric>

namespace {

// An item to sort: its key and its place before the sort.
struct Keyed
{
    quint64 key;
    quint32 position;
};

// Stable sort on the keys, least significant byte first, skipping the bytes
// that every key shares: a few passes straight through memory whatever the
// number of rows, where a comparison sort of a million rows takes twenty.
void radixSort(Keyed *items, size_t count, Keyed *spare)
{
    if (count < 2)
        return;
    Keyed *from = items;
    Keyed *to = spare;
    for (int shift = 0; shift < 64; shift += 8) {
        size_t buckets[256] = {};
        for (size_t at = 0; at < count; ++at)
            ++buckets[(from[at].key >> shift) & 0xFF];
        if (buckets[(from[0].key >> shift) & 0xFF] == count)
            continue; // every key has this byte: the pass would move nothing
        size_t start = 0;
        for (size_t &bucket : buckets)
            start += std::exchange(bucket, start);
        for (size_t at = 0; at < count; ++at)
            to[buckets[(from[at].key >> shift) & 0xFF]++] = from[at];
        std::swap(from, to);
    }
    if (from != items)
        std::copy(from, from + count, items);
}

template<typename Items>
void radixSort(Items &items, SortScratch &scratch)
{
    SortScratch::Array<Keyed> spare = scratch.take<Keyed>(items.size());
    radixSort(items.data(), items.size(), spare.data());
}

// A signed number as a key that orders as the number, or in reverse.
quint64 orderedKey(qint64 value, bool ascending)
{
    const quint64 key = quint64(value) ^ (quint64(1) << 63);
    return ascending ? key : ~key;
}

// The order of the decimal texts of numbers ("-5" < "10" < "9"), as two
// keys: the text in base 12, '-' and the digits above the end of the text,
// ten characters in each key (a qint64 has at most twenty).
int decimalText(qint64 value, char (&text)[24])
{
    int length = 0;
    quint64 magnitude = value < 0 ? quint64(0) - quint64(value) : quint64(value);
    char digits[20];
    int count = 0;
    do {
        digits[count++] = char('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0)
        text[length++] = '-';
    while (count > 0)
        text[length++] = digits[--count];
    return length;
}

std::pair<quint64, quint64> decimalTextKey(qint64 value)
{
    char text[24];
    const int length = decimalText(value, text);
    quint64 words[2] = {0, 0};
    for (int at = 0; at < 20; ++at) {
        const int symbol = at >= length ? 0 : text[at] == '-' ? 1 : 2 + (text[at] - '0');
        words[at / 10] = words[at / 10] * 12 + quint64(symbol);
    }
    return {words[0], words[1]};
}

int digitCount(qint64 value)
{
    int count = 1;
    while (value >= 10) {
        value /= 10;
        ++count;
    }
    return count;
}

// The character that stands where a text ends: the first character of the
// decimal text that follows it in a sort key ('-' or a digit). It sorts
// below '-', as a digit does compared with a character below '-' and above
// '9'; where the next character of the longer text lies between the two,
// the order depends on the number, and the texts are ambiguous.
constexpr char16_t kFirstOfNumber = u'-';
constexpr char16_t kLastOfNumber = u'9';

// Compares two folded texts as the keys "text followed by a number" compare,
// whatever the numbers, where they do not depend on the numbers.
int compareBeforeNumber(const QString &a, const QString &b, bool &ambiguous)
{
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype at = 0; at < common; ++at) {
        const char16_t x = a.at(at).unicode();
        const char16_t y = b.at(at).unicode();
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    const bool aShorter = a.size() < b.size();
    const char16_t next = (aShorter ? b : a).at(common).unicode();
    ambiguous = next >= kFirstOfNumber && next <= kLastOfNumber;
    // The shorter text continues with the number: after the longer one when
    // its next character is below the number's first, before it otherwise.
    const int shorterFirst = next < kFirstOfNumber ? 1 : -1;
    return aShorter ? shorterFirst : -shorterFirst;
}

// Items whose keys are a text followed by the decimal text of a number,
// sorted on those whole keys, stably: the texts of one group of texts that
// begin one another, which can order differently for different numbers.
// The keys are compared as bytes, eight at a time from the last eight on,
// where every text is plain ASCII; otherwise as texts.
template<typename TextOf, typename NumberOf>
void sortWholeKeys(LargeVector<quint32> &positions, TextOf textOf, NumberOf numberOf, bool ascending,
                   SortScratch &scratch)
{
    const size_t count = positions.size();
    // Every text of a group begins with the shortest one: only what follows
    // it is compared.
    qsizetype common = std::numeric_limits<qsizetype>::max();
    qsizetype longest = 0;
    bool plain = true;
    for (const quint32 position : positions) {
        const QString &text = textOf(position);
        common = std::min(common, text.size());
        longest = std::max(longest, text.size());
        for (const QChar c : text)
            plain = plain && c.unicode() > 0 && c.unicode() < 0x80;
    }
    if (!plain) {
        std::vector<QString> whole(count);
        for (size_t at = 0; at < count; ++at)
            whole[at] = textOf(positions[at]) + QString::number(numberOf(positions[at]));
        std::vector<quint32> places(count);
        std::iota(places.begin(), places.end(), 0);
        std::stable_sort(places.begin(), places.end(), [&](quint32 a, quint32 b) {
            return ascending ? whole[a] < whole[b] : whole[b] < whole[a];
        });
        LargeVector<quint32> sorted(count);
        for (size_t at = 0; at < count; ++at)
            sorted[at] = positions[places[at]];
        positions.swap(sorted);
        return;
    }
    // The rest of each key, padded with zero bytes: an end of key sorts
    // before every character.
    const size_t words = size_t(longest - common + 20 + 7) / 8;
    const size_t stride = words * 8;
    LargeVector<unsigned char> bytes(count * stride, 0);
    for (size_t at = 0; at < count; ++at) {
        unsigned char *key = bytes.data() + at * stride;
        const QString &text = textOf(positions[at]);
        for (qsizetype c = common; c < text.size(); ++c)
            *key++ = static_cast<unsigned char>(text.at(c).unicode());
        char digits[24];
        const int length = decimalText(numberOf(positions[at]), digits);
        std::copy(digits, digits + length, key);
    }
    LargeVector<Keyed> items(count);
    for (size_t at = 0; at < count; ++at)
        items[at] = {0, quint32(at)};
    for (size_t word = words; word-- > 0;) {
        for (Keyed &item : items) {
            const unsigned char *key = bytes.data() + item.position * stride + word * 8;
            quint64 value = 0;
            for (int b = 0; b < 8; ++b)
                value = value << 8 | key[b];
            item.key = ascending ? value : ~value;
        }
        radixSort(items, scratch);
    }
    LargeVector<quint32> sorted(count);
    for (size_t at = 0; at < count; ++at)
        sorted[at] = positions[items[at].position];
    positions.swap(sorted);
}

} // namespace

void LedgerModel::sortTextColumn(int column, bool ascending, const quint32 *order, size_t count,
                                 quint32 *result) const
{
    const size_t slotCount = m_numbers.size();
    // The order column is compared on its text alone; the others on the
    // text followed by every digit of the date key, so equal texts fall in
    // date order, then in order within the date.
    const bool withNumber = column != LedgerColumn::Order;

    // Each slot's key text, as an index into the distinct folded texts, and
    // its date key, read in the order the slots are stored: after a sort
    // the rows would visit them all over memory.
    quint32 RowTexts::*const tableField = column == LedgerColumn::Mark   ? &RowTexts::mark
                                        : column == LedgerColumn::Type       ? &RowTexts::type
                                        : column == LedgerColumn::Description ? &RowTexts::description
                                        : column == LedgerColumn::Category   ? &RowTexts::category
                                                                             : nullptr;
    std::vector<QString> keys;
    SortScratch::Array<quint32> keyOfSlot = m_scratch.take<quint32>(slotCount);
    SortScratch::Array<qint64> numberOfSlot = m_scratch.take<qint64>(withNumber ? slotCount : 0);
    std::vector<quint32> keyOfText(m_texts.size(), kFromNumbers);
    QHash<qint64, quint32> keyOfNumber;
    qint64 smallest = std::numeric_limits<qint64>::max();
    qint64 largest = std::numeric_limits<qint64>::min();
    for (quint32 slot = 0; slot < slotCount; ++slot) {
        const LedgerNumbers &numbers = m_numbers[slot];
        if (numbers.id == 0) {
            keyOfSlot[slot] = kFromNumbers; // a free slot
            continue;
        }
        const quint32 text = tableField ? m_rowTexts[slot].*tableField : textIndex(slot, column);
        quint32 &known = text != kFromNumbers ? keyOfText[text] : keyOfNumber[
            column == LedgerColumn::Debit    ? numbers.debitCents
            : column == LedgerColumn::Credit ? numbers.creditCents
                                             : qint64(numbers.orderNumber)];
        if (text == kFromNumbers && known == 0) {
            // Fresh entries of the hash read 0: keys are stored plus one.
            keys.push_back(readCell(slot, column).toCaseFolded());
            known = quint32(keys.size());
        } else if (text != kFromNumbers && known == kFromNumbers) {
            keys.push_back(m_texts.folded(text));
            known = quint32(keys.size()) - 1;
        }
        keyOfSlot[slot] = text == kFromNumbers ? known - 1 : known;
        if (withNumber) {
            const qint64 number = numbers.fullDateKey();
            numberOfSlot[slot] = number;
            smallest = std::min(smallest, number);
            largest = std::max(largest, number);
        }
    }

    // The distinct texts in order, once. Texts one of which begins the other
    // can order differently for different numbers: such a group shares one
    // rank, and its rows are ordered on their whole keys below.
    std::vector<quint32> byText(keys.size());
    std::iota(byText.begin(), byText.end(), 0);
    std::sort(byText.begin(), byText.end(), [&](quint32 a, quint32 b) {
        bool ambiguous = false;
        return withNumber ? compareBeforeNumber(keys[a], keys[b], ambiguous) < 0 : keys[a] < keys[b];
    });
    std::vector<quint32> rank(keys.size());
    std::vector<bool> groupRank(keys.size(), false);
    quint32 current = 0;
    size_t groupEnd = 0; // one past the last text of the group being built
    for (size_t at = 0; at < byText.size(); ++at) {
        bool ambiguous = false;
        const bool same = at > 0
            && (withNumber ? compareBeforeNumber(keys[byText[at - 1]], keys[byText[at]], ambiguous) == 0
                           : keys[byText[at - 1]] == keys[byText[at]]);
        if (at > 0 && !same && at >= groupEnd)
            ++current;
        rank[byText[at]] = current;
        if (!withNumber)
            continue;
        // The texts that this one begins, followed by a character that a
        // number may hold, stand right after it: they join its group.
        const QString &text = keys[byText[at]];
        size_t next = at + 1;
        while (next < byText.size()) {
            const QString &longer = keys[byText[next]];
            if (longer.size() <= text.size() || !longer.startsWith(text))
                break;
            const char16_t c = longer.at(text.size()).unicode();
            if (c < kFirstOfNumber || c > kLastOfNumber)
                break;
            ++next;
        }
        if (next > at + 1)
            groupRank[current] = true;
        groupEnd = std::max(groupEnd, next);
    }
    const quint32 lastRank = current;

    // Rows by rank, then by the text of their date key; equal keys keep
    // their order (a stable sort, the least significant key first).
    const auto bitsOf = [](quint64 value) { return value == 0 ? 0 : 64 - __builtin_clzll(value); };
    // Numbers of as many digits each order as their texts do.
    const bool plainNumbers = withNumber && smallest >= 0 && digitCount(smallest) == digitCount(largest);
    const int numberBits = plainNumbers ? bitsOf(quint64(largest)) : 0;
    // Within a group of texts that begin one another, a row's whole key is
    // what follows the group's shortest text, then the date key's digits:
    // written with as few symbols as the group uses (an end of key below
    // them all), such keys of a few characters fit in one number each.
    struct Group
    {
        qsizetype common = std::numeric_limits<qsizetype>::max();
        qsizetype longest = 0;
        quint16 symbolOf[128] = {};
        quint64 base = 0;
        int width = 0;
    };
    std::vector<int> groupOfRank(size_t(lastRank) + 1, -1);
    std::vector<Group> groups;
    int valueBits = numberBits;
    bool encodable = plainNumbers;
    if (encodable) {
        const int digits = digitCount(largest);
        for (const quint32 key : byText) {
            const quint32 r = rank[key];
            if (!groupRank[r])
                continue;
            if (groupOfRank[r] < 0) {
                groupOfRank[r] = int(groups.size());
                groups.emplace_back();
                for (char d = '0'; d <= '9'; ++d)
                    groups.back().symbolOf[int(d)] = 1;
            }
            Group &group = groups[size_t(groupOfRank[r])];
            group.common = std::min(group.common, keys[key].size());
            group.longest = std::max(group.longest, keys[key].size());
        }
        for (const quint32 key : byText) {
            const int g = groupOfRank[rank[key]];
            if (g < 0)
                continue;
            const QString &text = keys[key];
            for (qsizetype at = groups[size_t(g)].common; at < text.size(); ++at) {
                const char16_t c = text.at(at).unicode();
                encodable = encodable && c > 0 && c < 128;
                if (encodable)
                    groups[size_t(g)].symbolOf[c] = 1;
            }
        }
        for (Group &group : groups) {
            quint16 symbols = 0;
            for (quint16 &symbol : group.symbolOf)
                symbol = symbol ? ++symbols : 0;
            group.base = quint64(symbols) + 1;
            group.width = int(group.longest - group.common) + digits;
            // The largest key must fit: base^width - 1.
            unsigned __int128 largestKey = 1;
            for (int at = 0; at < group.width && largestKey <= ~quint64(0); ++at)
                largestKey *= group.base;
            encodable = encodable && largestKey - 1 <= ~quint64(0);
            if (encodable)
                valueBits = std::max(valueBits, bitsOf(quint64(largestKey - 1)));
        }
    }
    SortScratch::Array<Keyed> items = m_scratch.take<Keyed>(count);
    if (!withNumber || encodable) {
        // Each slot's rank (in the direction sorted) and value within it,
        // then the rows by rank, then each rank's rows by value: most come
        // in order already (a text's rows, from date order), and the others
        // are sorted in a stretch of memory of their own. The rank and the
        // value take the place of the text and the number they come from.
        SortScratch::Array<quint32> &bucketOf = keyOfSlot;
        SortScratch::Array<qint64> &valueOf = numberOfSlot;
        for (quint32 slot = 0; slot < slotCount; ++slot) {
            if (keyOfSlot[slot] == kFromNumbers)
                continue;
            const quint32 r = rank[keyOfSlot[slot]];
            if (!withNumber) {
                bucketOf[slot] = ascending ? r : lastRank - r;
                continue;
            }
            quint64 value = 0;
            const int g = groupOfRank[r];
            if (g < 0) {
                value = quint64(numberOfSlot[slot]);
            } else {
                const Group &group = groups[size_t(g)];
                const QString &text = keys[keyOfSlot[slot]];
                char digits[24];
                const int length = decimalText(numberOfSlot[slot], digits);
                int written = 0;
                for (qsizetype at = group.common; at < text.size(); ++at, ++written)
                    value = value * group.base + group.symbolOf[text.at(at).unicode()];
                for (int at = 0; at < length; ++at, ++written)
                    value = value * group.base + group.symbolOf[int(digits[at])];
                for (; written < group.width; ++written)
                    value *= group.base;
            }
            valueOf[slot] = qint64(ascending ? value : ~value);
            bucketOf[slot] = ascending ? r : lastRank - r;
        }
        std::vector<size_t> start(size_t(lastRank) + 2, 0);
        for (size_t row = 0; row < count; ++row)
            ++start[bucketOf[order[row]] + 1];
        for (size_t bucket = 1; bucket < start.size(); ++bucket)
            start[bucket] += start[bucket - 1];
        std::vector<size_t> next(start.begin(), start.end() - 1);
        for (size_t row = 0; row < count; ++row) {
            const quint32 slot = order[row];
            items[next[bucketOf[slot]]++] = {withNumber ? quint64(valueOf[slot]) : 0, quint32(row)};
        }
        if (withNumber) {
            std::vector<Keyed> spare;
            for (size_t bucket = 0; bucket + 1 < start.size(); ++bucket) {
                Keyed *first = items.data() + start[bucket];
                const size_t size = start[bucket + 1] - start[bucket];
                const bool inOrder = std::is_sorted(first, first + size, [](const Keyed &a, const Keyed &b) {
                    return a.key < b.key;
                });
                if (inOrder)
                    continue;
                spare.resize(std::max(spare.size(), size));
                radixSort(first, size, spare.data());
            }
        }
        for (size_t row = 0; row < count; ++row)
            result[row] = order[items[row].position];
        return;
    } else {
        for (int word = plainNumbers ? 1 : 0; word < 2; ++word) {
            for (size_t row = 0; row < count; ++row) {
                const quint32 position = word == 0 || plainNumbers ? quint32(row) : items[row].position;
                const qint64 key = numberOfSlot[order[position]];
                quint64 value = plainNumbers ? quint64(key)
                                : word == 0  ? decimalTextKey(key).second
                                             : decimalTextKey(key).first;
                items[row] = {ascending ? value : ~value, position};
            }
            radixSort(items, m_scratch);
        }
        for (Keyed &item : items) {
            const quint32 r = rank[keyOfSlot[order[item.position]]];
            item.key = ascending ? r : lastRank - r;
        }
        radixSort(items, m_scratch);
    }

    // Groups of texts that begin one another: their rows, in the order
    // they stood, sorted on their whole keys.
    for (size_t first = 0; first < count;) {
        size_t last = first + 1;
        while (last < count && items[last].key == items[first].key)
            ++last;
        if (withNumber && last - first > 1 && groupRank[rank[keyOfSlot[order[items[first].position]]]]) {
            LargeVector<quint32> positions;
            positions.reserve(last - first);
            for (size_t at = first; at < last; ++at)
                positions.push_back(items[at].position);
            std::sort(positions.begin(), positions.end());
            sortWholeKeys(
                positions, [&](quint32 position) -> const QString & { return keys[keyOfSlot[order[position]]]; },
                [&](quint32 position) { return numberOfSlot[order[position]]; }, ascending, m_scratch);
            for (size_t at = first; at < last; ++at)
                items[at].position = positions[at - first];
        }
        first = last;
    }

    for (size_t row = 0; row < count; ++row)
        result[row] = order[items[row].position];
}

bool LedgerModel::balancesFit64Bits(const quint32 *order, size_t count) const
{
    for (size_t row = 0; row < count; ++row) {
        const LedgerNumbers &numbers = m_numbers[order[row]];
        // The high bits repeat the sign bit of the low ones.
        if (numbers.balanceHigh != (qint64(numbers.balanceLow) < 0 ? -1 : 0))
            return false;
    }
    return true;
}

bool LedgerModel::sortByWideBalance(const quint32 *order, size_t count, LargeVector<quint32> &sortedOrder,
                                    bool ascending) const
{
    // Only ledgers of absurd amounts come here: a plain stable sort.
    std::vector<quint32> rows(count);
    for (size_t row = 0; row < count; ++row)
        rows[row] = quint32(row);
    const auto balanceAt = [&](quint32 row) { return m_numbers[order[row]].balanceCents(); };
    std::stable_sort(rows.begin(), rows.end(), [&](quint32 a, quint32 b) {
        return ascending ? balanceAt(a) < balanceAt(b) : balanceAt(b) < balanceAt(a);
    });
    bool moved = false;
    for (size_t row = 0; row < count && !moved; ++row)
        moved = rows[row] != row;
    if (!moved)
        return false;
    sortedOrder.resize(count);
    for (size_t row = 0; row < count; ++row)
        sortedOrder[row] = order[rows[row]];
    return true;
}

bool LedgerModel::sortByNumber(const quint32 *order, size_t count, LargeVector<quint32> &sortedOrder,
                               qint64 (LedgerNumbers::*dateKey)() const, bool ascending) const
{
    if (!dateKey && !balancesFit64Bits(order, count))
        return sortByWideBalance(order, count, sortedOrder, ascending);
    const auto keyOfSlot = [&](quint32 slot) {
        const LedgerNumbers &numbers = m_numbers[slot];
        return orderedKey(dateKey ? (numbers.*dateKey)() : qint64(numbers.balanceCents()), ascending);
    };
    // A ledger already in that order (the date order after reading) is
    // left as it stands.
    bool sorted = true;
    for (size_t row = 1; row < count && sorted; ++row)
        sorted = keyOfSlot(order[row - 1]) <= keyOfSlot(order[row]);
    if (sorted)
        return false;
    sortedOrder.resize(count);
    quint32 *const result = sortedOrder.data();
    // The keys of the slots in the order they are stored, then of the rows:
    // one look-up each into a small array rather than into the rows.
    SortScratch::Array<quint64> keyOf = m_scratch.take<quint64>(m_numbers.size());
    quint64 smallest = ~quint64(0);
    quint64 largest = 0;
    for (quint32 slot = 0; slot < m_numbers.size(); ++slot) {
        keyOf[slot] = keyOfSlot(slot);
        if (m_numbers[slot].id != 0) {
            smallest = std::min(smallest, keyOf[slot]);
            largest = std::max(largest, keyOf[slot]);
        }
    }
    const auto bitsOf = [](quint64 value) { return value == 0 ? 0 : 64 - __builtin_clzll(value); };
    const int positionBits = std::max(1, bitsOf(quint64(count - 1)));
    const int keyBits = bitsOf(largest - smallest);
    if (positionBits + keyBits <= 64) {
        // Key and row in one number, the row below: the rows come in their
        // order, so only the key's bits are sorted on, and equal keys keep
        // their order. Half the memory of a key beside its row.
        SortScratch::Array<quint64> items = m_scratch.take<quint64>(count);
        for (size_t row = 0; row < count; ++row)
            items[row] = (keyOf[order[row]] - smallest) << positionBits | row;
        SortScratch::Array<quint64> spare = m_scratch.take<quint64>(count);
        // The items between first and last, stably on the bits from low up
        // to high, a byte a pass; spare holds as many.
        const auto sortBits = [](quint64 *first, quint64 *last, quint64 *spare, int low, int high) {
            quint64 *from = first;
            quint64 *to = spare;
            for (int shift = low; shift < high; shift += 8) {
                size_t buckets[256] = {};
                for (const quint64 *item = from; item != from + (last - first); ++item)
                    ++buckets[(*item >> shift) & 0xFF];
                size_t start = 0;
                for (size_t &bucket : buckets)
                    start += std::exchange(bucket, start);
                for (const quint64 *item = from; item != from + (last - first); ++item)
                    to[buckets[(*item >> shift) & 0xFF]++] = *item;
                std::swap(from, to);
            }
            if (from != first)
                std::copy(from, from + (last - first), first);
        };
        const int high = positionBits + keyBits;
        // Below a few hundred thousand items, all of them stay in the cache.
        constexpr size_t kCached = size_t(1) << 18;
        if (keyBits <= 16 || count < kCached) {
            sortBits(items.begin(), items.end(), spare.data(), positionBits, high);
        } else {
            // The top byte first, into 256 runs; then each run on the rest
            // of its key: a run is small enough to stay in the cache for
            // its passes, where passes over all the items would not.
            const int top = high - 8;
            size_t starts[257] = {};
            for (const quint64 item : items)
                ++starts[((item >> top) & 0xFF) + 1];
            for (size_t bucket = 1; bucket < 257; ++bucket)
                starts[bucket] += starts[bucket - 1];
            size_t next[256];
            std::copy(starts, starts + 256, next);
            size_t largestRun = 0;
            for (size_t bucket = 0; bucket < 256; ++bucket)
                largestRun = std::max(largestRun, starts[bucket + 1] - starts[bucket]);
            for (const quint64 item : items)
                spare[next[(item >> top) & 0xFF]++] = item;
            items.swap(spare);
            std::vector<quint64> runSpare(largestRun);
            for (size_t bucket = 0; bucket < 256; ++bucket) {
                if (starts[bucket + 1] - starts[bucket] > 1)
                    sortBits(items.data() + starts[bucket], items.data() + starts[bucket + 1], runSpare.data(),
                             positionBits, top);
            }
        }
        const quint64 rowMask = (quint64(1) << positionBits) - 1;
        for (size_t row = 0; row < count; ++row)
            result[row] = order[items[row] & rowMask];
    } else {
        SortScratch::Array<Keyed> items = m_scratch.take<Keyed>(count);
        for (size_t row = 0; row < count; ++row)
            items[row] = {keyOf[order[row]], quint32(row)};
        radixSort(items, m_scratch);
        for (size_t row = 0; row < count; ++row)
            result[row] = order[items[row].position];
    }
    return true;
}

void LedgerModel::sortByColumn(int column, Qt::SortOrder direction)
{
    const size_t count = m_order.size();
    if (count < 2 || column < 0 || column >= LedgerColumn::Count)
        return;
    const bool ascending = direction == Qt::AscendingOrder;
    // Held here while the view is told, should anything it calls sort.
    LargeVector<quint32> sorted = std::move(m_sortedOrder);
    bool moved = true;
    if (column == LedgerColumn::Date || column == LedgerColumn::Balance) {
        moved = sortByNumber(m_order.data(), count, sorted,
                             column == LedgerColumn::Date ? &LedgerNumbers::fullDateKey : nullptr, ascending);
    } else {
        sorted.resize(count);
        sortTextColumn(column, ascending, m_order.data(), count, sorted.data());
    }

    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    if (moved && sorted != m_order) {
        const QModelIndexList before = persistentIndexList();
        if (!before.isEmpty()) {
            // Where each slot now stands, for the indexes that follow rows.
            SortScratch::Array<int> rowOfSlot = m_scratch.take<int>(m_numbers.size());
            std::fill(rowOfSlot.begin(), rowOfSlot.end(), -1);
            for (size_t row = 0; row < count; ++row)
                rowOfSlot[sorted[row]] = int(row);
            QModelIndexList after;
            after.reserve(before.size());
            for (const QModelIndex &index : before)
                after.append(this->index(rowOfSlot[m_order[size_t(index.row())]], index.column()));
            changePersistentIndexList(before, after);
        }
        m_order.swap(sorted);
        changed();
    }
    m_sortedOrder = std::move(sorted);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

namespace {

// Where a bisection over the 1-based rows stopped: on a row of the key's date, or beside the place the key goes.
struct DateProbe {
    int middle = 0;
    qint64 rowKey = 0;
};

DateProbe probeDate(const LedgerModel &ledger, qint64 key, bool descending)
{
    DateProbe probe;
    int low = 1;
    int high = ledger.rowCount();
    while (key != probe.rowKey && low <= high) {
        probe.middle = (low + high) / 2;
        probe.rowKey = ledger.numbers(probe.middle - 1).dateKey;
        if (descending ? probe.rowKey < key : key < probe.rowKey)
            high = probe.middle - 1;
        else
            low = probe.middle + 1;
    }
    return probe;
}

} // namespace

int LedgerModel::insertionPositionAscending(qint64 key) const
{
    const int count = rowCount();
    auto [middle, rowKey] = probeDate(*this, key, false);
    if (key < rowKey)
        return middle;
    if (key > rowKey)
        return middle + 1;
    // A row of that date was met: the new operation goes after its run.
    for (;;) {
        ++middle;
        if (middle > count)
            return count + 1;
        if (numbers(middle - 1).dateKey != key)
            return middle;
    }
}

int LedgerModel::insertionPositionDescending(qint64 key) const
{
    auto [middle, rowKey] = probeDate(*this, key, true);
    if (rowKey < key)
        return middle;
    if (rowKey > key)
        return middle + 1;
    if (middle == 0)
        return 1;
    // A row of that date was met: the new operation goes before its run.
    while (middle - 1 >= 1 && numbers(middle - 2).dateKey == key)
        --middle;
    return middle;
}
