#include "platform/PrintDC.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A small image painted at the given resolution.
QImage ImageAtDpi(int dpi) {
    QImage image(64, 64, QImage::Format_RGB32);
    const int dotsPerMeter = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    return image;
}

QSize ExtentAt(int dpi, const QString& text, int pointSize) {
    QImage image = ImageAtDpi(dpi);
    QPainter painter(&image);
    QFont font(u"Arial"_s);
    font.setPointSize(pointSize);
    painter.setFont(font);
    return PrintDC(&painter).GetTextExtent(text);
}

TEST(PrintDCTest, ExtentIsInTenthsOfAMillimetre) {
    // A 72-point font is one inch (254 tenths) per em; its line height is a little more.
    const QSize extent = ExtentAt(300, u"Склад"_s, 72);
    EXPECT_GE(extent.height(), 254);
    EXPECT_LE(extent.height(), 330);
    // Millimetres, not pixels: twice the resolution measures the same.
    const QSize fine = ExtentAt(600, u"Склад"_s, 72);
    EXPECT_NEAR(fine.width(), extent.width(), extent.width() * 0.03);
    EXPECT_NEAR(fine.height(), extent.height(), extent.height() * 0.03);
}

TEST(PrintDCTest, ExtentGrowsWithTheText) {
    const QSize one = ExtentAt(300, u"Захар"_s, 10);
    const QSize two = ExtentAt(300, u"ЗахарЗахар"_s, 10);
    EXPECT_GT(one.width(), 0);
    EXPECT_NEAR(two.width(), 2 * one.width(), 2);
    EXPECT_EQ(two.height(), one.height());
    EXPECT_EQ(ExtentAt(300, QString(), 10).width(), 0);
}

TEST(PrintDCTest, PainterWithoutDeviceMeasuresNothing) {
    QPainter inactive;
    EXPECT_EQ(PrintDC(&inactive).GetTextExtent(u"текст"_s), QSize());
    EXPECT_EQ(PrintDC(nullptr).GetTextExtent(u"текст"_s), QSize());
}

} // namespace
