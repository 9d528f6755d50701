#pragma once

// The order the lobby's row comparators sort by: the tables list's sort
// column and direction, written by the lobby right before each sort on the
// user-interface thread.
struct LobbySortOrder {
    int column = -1;
    bool ascending = true;
};

extern LobbySortOrder TheLobbySortOrder;
