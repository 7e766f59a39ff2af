#pragma once
// Icons from PNG files the program carries. QIcon::addFile asks every image plugin in turn what
// each file is (loading all of them) and then reads it; these files are known to be PNG, so they
// are read as such and nothing else is loaded.
#include <QIcon>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

// One picture per file, read now; a file that cannot be read is left out.
QIcon ReadPngIcon(const QStringList& files);

// A square picture per file (its side in pixels, its path), each read only when a size it serves
// is first drawn or asked for: the icon then looks exactly like ReadPngIcon's of the same files.
QIcon PngIconReadWhenShown(const QList<std::pair<int, QString>>& files);
