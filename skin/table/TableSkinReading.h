#pragma once

#include "skin/SkinResources.h"
#include "skin/image/ImageStrip.h"

#include <string>

// What the table screen readers share.
namespace TableSkin {

using Node = CSkinResources::Node;

// Elements only: comments and processing instructions have names too.
bool IsElementNamed(Node node, const char* name);

// folder followed by the "path" of parent's `resource` of type "img" and a
// "/"; a missing entry or "path" raises the skin's errors.
std::string WithSubFolder(const CSkinResources& skin, Node parent, const std::string& folder);
// The same with every failure dropped: folder as it was.
std::string WithOptionalSubFolder(const CSkinResources& skin, Node parent, std::string folder);

// Loads folder + the element's "img" (required) into the picture, without a
// hit region.
void LoadImageOf(Node element, const std::string& folder, CGraphicImage& image);

// Loads the picture at path cut into rows x columns frames; a failure is the
// image error "Error loading <path>.\n<reason>", as for a single picture.
void LoadStrip(const std::string& path, int rows, int columns, Controls::CImageStrip& strip);

} // namespace TableSkin
