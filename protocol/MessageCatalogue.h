#pragma once

class CMessageFactory;

// Registers every message type of the protocol with its fields in wire order.
void RegisterMessageCatalogue(CMessageFactory& factory);
