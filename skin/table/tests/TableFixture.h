#pragma once

#include "skin/SkinResources.h"
#include "skin/table/TableGraphics.h"
#include "skin/tests/SkinTestSupport.h"

#include <QColor>
#include <memory>
#include <string>

// A skin whose "tablescreen" has layouts for 2 and 3 seats, every element a
// table needs and tiny pictures in the folders it names. Tests change the
// loaded document before they read it.
class CTableSkin {
public:
    using Node = CSkinResources::Node;

    CTableSkin();

    CSkinResources& Skin() { return m_skin; }
    Node Screen() const;
    // The element at the path of element names below the screen, parted by
    // "/"; a name may carry the value of its first attribute as name[value].
    Node At(const std::string& path) const;
    // Removes the element at the path, or one of its attributes.
    void Remove(const std::string& path, const std::string& attribute = "");
    void Set(const std::string& path, const std::string& attribute, const std::string& value);
    // Appends an element parsed from text to the element at the path.
    void Append(const std::string& path, const std::string& text);

    // Reads the table screen; the outcome as SkinTestSupport's Outcome.
    std::string Read(int seatCount);
    CTableGraphics& Graphics() { return *m_graphics; }
    bool HasGraphics() const { return m_graphics != nullptr; }

    std::string Error(const std::string& detail) const {
        return ReadError(m_folder.SkinFile(), detail);
    }
    std::string Path() const { return m_folder.Path(); }
    // The screen's image folder, where its pictures are.
    std::string ScreenFolder() const { return m_folder.Path() + "res/img/blue/table/"; }
    // A PNG of one colour below the skin folder.
    void WritePng(const std::string& path, int width, int height, QColor color) const;

private:
    Node Existing(const std::string& path) const;

    CSkinFolder m_folder;
    CSkinResources m_skin;
    std::unique_ptr<CTableGraphics> m_graphics;
};
