#include "app/shell/widgets/ListRow.h"

#include <algorithm>
#include <cstring>

namespace {

// The characters of one block; a text of more than a quarter of it is allocated on its own, so
// that a block is never left mostly empty.
constexpr qsizetype BlockChars = 16 * 1024;

// The block this thread is filling: it holds one reference of its own, each text packed into it
// one more.
struct TextBlock {
    QStringPrivate data;
    qsizetype used = 0;
    qsizetype capacity = 0;
};

thread_local TextBlock t_block;

} // namespace

QString ListRow::PackedText(QStringView text) {
    if (text.isEmpty())
        return {};
    // Each text keeps the terminating zero every owned QString has after its characters.
    const qsizetype needed = text.size() + 1;
    if (needed > BlockChars / 4)
        return text.toString();
    TextBlock& block = t_block;
    if (block.data.d_ptr() == nullptr || block.capacity - block.used < needed) {
        block.data = QStringPrivate(QTypedArrayData<char16_t>::allocate(BlockChars));
        block.capacity = std::min<qsizetype>(BlockChars, block.data.freeSpaceAtEnd());
        block.used = 0;
    }
    char16_t* at = block.data.data() + block.used;
    std::memcpy(at, text.utf16(), size_t(text.size()) * sizeof(char16_t));
    at[text.size()] = u'\0';
    block.used += needed;
    block.data.d_ptr()->ref();
    return QString(QStringPrivate(block.data.d_ptr(), at, text.size()));
}
