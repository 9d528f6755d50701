/*
 * Joins skin folders and loads the pictures that elements name in them. The sub-folder helpers
 * extend a folder string, to which the image loader adds an element's "img". Strip loading alone
 * rewords failures, so callers get one message form whether the file or its size was the trouble.
 */
#include "skin/table/TableSkinReading.h"

#include "skin/GraphicImage.h"
#include "skin/image/PngFile.h"

#include <stdexcept>
#include <system_error>

namespace TableSkin {

bool IsElementNamed(Node node, const char* name) {
    return node.type() == pugi::node_element && std::string(name) == node.name();
}

std::string WithSubFolder(const CSkinResources& skin, Node parent, const std::string& folder) {
    const Node resource =
        skin.FindChildByAttribute(parent, "resource", "type", "img", "", "", true);
    // Plain concatenation: folder must already end in its separator.
    std::string extended = folder + CSkinResources::GetAttribute(resource, "path");
    CSkinResources::AddBackslash(extended);
    return extended;
}

std::string WithOptionalSubFolder(const CSkinResources& skin, Node parent, std::string folder) {
    skin.AddResourceFolder(parent, "img", folder, false);
    return folder;
}

void LoadImageOf(Node element, const std::string& folder, CGraphicImage& image) {
    image.Load(CSkinResources::FilePath(folder + CSkinResources::GetAttribute(element, "img")),
               false);
}

void LoadStrip(const std::string& path, int rows, int columns, Controls::CImageStrip& strip) {
    std::string reason;
    try {
        strip.Load(path, rows, columns);
        return;
    } catch (const CPngError& error) {
        // A nonzero system code gives the system's own text, zero the decoder's reason.
        reason = error.SystemError() ? std::system_category().message(error.SystemError())
                                     : error.Reason();
    } catch (const std::runtime_error& error) {
        // A picture too small to cut.
        reason = error.what();
    }
    // Emptied before the throw, so no frames stay behind a failed load.
    strip.Clear();
    throw std::runtime_error("Error loading " + path + ".\n" + reason);
}

} // namespace TableSkin
