/*
 * Tests the disk-space helpers: size text with a decimal comma, the errno values that mean a full
 * disk, free room on a folder, and the message built from these.
 */
#include "platform/DiskSpace.h"

#include <QDir>
#include <cerrno>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(DiskSpaceTest, SizesReadWithTheDecimalCommaWhateverTheLocale) {
    const struct {
        qint64 bytes;
        const char16_t* text;
    } cases[] = {
        {0, u"0 КБ"},
        {100, u"1 КБ"},
        {850 * 1024, u"850 КБ"},
        {1024 * 1024, u"1,0 МБ"},
        {qint64{12} * 1024 * 1024 + 512 * 1024, u"12,5 МБ"},
        {qint64{31} * 1024 * 1024 * 1024 / 10 + 1, u"3,1 ГБ"},
    };
    // 100 bytes shows as 1 КБ, so amounts under 1 KB round up. From 1024 KB on, the size is given
    // in МБ with one decimal.
    for (const auto& size : cases)
        EXPECT_EQ(DiskSpace::SizeText(size.bytes), QString::fromUtf16(size.text)) << size.bytes;
}

TEST(DiskSpaceTest, FullDiskIsToldWithTheRoomNeededWhereKnown) {
    const QString folder = QDir::tempPath();
    EXPECT_TRUE(DiskSpace::IsNoRoom(ENOSPC));
    EXPECT_TRUE(DiskSpace::IsNoRoom(EDQUOT));
    EXPECT_FALSE(DiskSpace::IsNoRoom(EACCES));
    EXPECT_GE(DiskSpace::FreeBytes(folder), 0);
    // A missing folder yields -1, and NoRoomText given -1 leaves out both the needed and the free
    // size.
    EXPECT_EQ(DiskSpace::FreeBytes(folder + u"/no/such/folder"_s), -1);
    EXPECT_EQ(DiskSpace::NoRoomText(folder, -1),
              u"На диска с папката "_s + folder + u" няма достатъчно свободно място."_s);
    EXPECT_EQ(DiskSpace::NoRoomText(folder, 850 * 1024),
              u"На диска с папката "_s + folder +
                  u" няма достатъчно свободно място. Необходими са 850 КБ, "_s + u"свободни са "_s +
                  DiskSpace::SizeText(DiskSpace::FreeBytes(folder)) + u'.');
}

} // namespace
