#pragma once

#include <string>

class QWidget;

// A game server's "NotifyFromServer" text: the window comes to the front
// and shows it in an information box captioned "Game Server". An empty text
// shows nothing.
void ShowGameServerNotice(QWidget& window, const std::string& text);
