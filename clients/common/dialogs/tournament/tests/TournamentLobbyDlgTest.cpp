// The window over the default skin.
