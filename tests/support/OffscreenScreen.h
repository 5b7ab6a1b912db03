#pragma once

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QScreen>
#include <QSize>
#include <qpa/qplatformnativeinterface.h>

#include <gtest/gtest.h>

// While it lives, the offscreen platform's one screen has the given size,
// in the device-independent pixels that windows are placed in: a screen at
// scale 2 is half its pixels each way. The platform takes a new screen
// from its native interface, as Qt's own high-DPI tests give it one; the
// one it had comes back at the end.
class OffscreenScreen
{
public:
    explicit OffscreenScreen(QSize size)
        : m_before{configuration()}
    {
        QJsonObject changed = m_before;
        changed[QStringLiteral("screens")] = QJsonArray{QJsonObject{
            {QStringLiteral("name"), QStringLiteral("test")},
            {QStringLiteral("x"), 0},
            {QStringLiteral("y"), 0},
            {QStringLiteral("width"), size.width()},
            {QStringLiteral("height"), size.height()},
            {QStringLiteral("logicalDpi"), 96},
            {QStringLiteral("logicalBaseDpi"), 96},
            {QStringLiteral("dpr"), 1},
        }};
        configure(changed);
        EXPECT_EQ(QGuiApplication::primaryScreen()->availableGeometry().size(), size);
    }

    ~OffscreenScreen() { configure(m_before); }

    OffscreenScreen(const OffscreenScreen&) = delete;
    OffscreenScreen& operator=(const OffscreenScreen&) = delete;

private:
    // The platform's functions take its native interface, which they reach
    // the integration through.
    template <typename Function>
    static Function platformFunction(const char* name)
    {
        return reinterpret_cast<Function>(
            QGuiApplication::platformNativeInterface()->nativeResourceForIntegration(name));
    }

    static QJsonObject configuration()
    {
        const auto read = platformFunction<QJsonObject (*)(QPlatformNativeInterface*)>("configuration");
        EXPECT_NE(read, nullptr) << "the platform is not the offscreen one";
        return read ? read(QGuiApplication::platformNativeInterface()) : QJsonObject{};
    }

    static void configure(const QJsonObject& configuration)
    {
        const auto write =
            platformFunction<void (*)(const QJsonObject&, QPlatformNativeInterface*)>("setConfiguration");
        if (write)
            write(configuration, QGuiApplication::platformNativeInterface());
    }

    QJsonObject m_before;
};
