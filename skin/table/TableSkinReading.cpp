#include "skin/table/TableSkinReading.h"

#include "skin/GraphicImage.h"

namespace TableSkin {

bool IsElementNamed(Node node, const char* name) {
    return node.type() == pugi::node_element && std::string(name) == node.name();
}

std::string WithSubFolder(const CSkinResources& skin, Node parent, const std::string& folder) {
    const Node resource =
        skin.FindChildByAttribute(parent, "resource", "type", "img", "", "", true);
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

} // namespace TableSkin
