#pragma once

#include "skin/graphic/GraphicControlOwner.h"

class CGraphicListViewControl;

// The owner of sortable lists: told after a column click changed the sort
// column or order, it sorts its own index and redraws the list.
class CGraphicListViewControlOwner : public CGraphicControlOwner {
public:
    virtual void OnListViewSort(CGraphicListViewControl* list, bool redraw) = 0;
};
