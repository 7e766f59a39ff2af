#include "platform/StoredIcon.h"

#include <QIconEngine>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace {

QPixmap ReadPng(const QString& file)
{
    QImageReader reader(file, "png");
    reader.setAutoDetectImageFormat(false); // else every image plugin is still asked first
    QImage image;
    return reader.read(&image) ? QPixmap::fromImage(std::move(image)) : QPixmap();
}

// Holds the files and adds each picture to a plain icon when first needed; the plain icon then
// chooses, scales and greys out as it would with every picture in it.
class CReadWhenShownEngine final : public QIconEngine {
public:
    explicit CReadWhenShownEngine(QList<std::pair<int, QString>> files)
        : m_files(std::move(files))
    {
        std::sort(m_files.begin(), m_files.end());
        m_read.resize(m_files.size());
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return For(size).pixmap(size, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return For(size).actualSize(size, mode, state);
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const QSize pixels = rect.size() * painter->device()->devicePixelRatio();
        painter->drawPixmap(rect, pixmap(pixels, mode, state));
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (const auto& [side, file] : m_files)
            sizes.append(QSize(side, side));
        return sizes;
    }
    bool isNull() override { return m_files.isEmpty(); }
    QString key() const override { return QStringLiteral("CReadWhenShownEngine"); }
    QIconEngine* clone() const override { return new CReadWhenShownEngine(*this); }

private:
    // The plain icon holding at least the picture it picks for size: the smallest whose area is
    // not less than the size's, else the largest.
    const QIcon& For(const QSize& size)
    {
        if (m_files.isEmpty())
            return m_icon;
        const qint64 area = qint64(size.width()) * size.height();
        qsizetype pick = m_files.size() - 1;
        for (qsizetype i = 0; i < m_files.size(); ++i) {
            if (qint64(m_files[i].first) * m_files[i].first >= area) {
                pick = i;
                break;
            }
        }
        if (!m_read[pick]) {
            m_read[pick] = true;
            const QPixmap picture = ReadPng(m_files[pick].second);
            if (!picture.isNull())
                m_icon.addPixmap(picture);
        }
        return m_icon;
    }

    QList<std::pair<int, QString>> m_files; // by side, smallest first
    QList<bool> m_read;
    QIcon m_icon;
};

} // namespace

QIcon ReadPngIcon(const QStringList& files)
{
    QIcon icon;
    for (const QString& file : files) {
        const QPixmap picture = ReadPng(file);
        if (!picture.isNull())
            icon.addPixmap(picture);
    }
    return icon;
}

QIcon PngIconReadWhenShown(const QList<std::pair<int, QString>>& files)
{
    return QIcon(new CReadWhenShownEngine(files));
}
