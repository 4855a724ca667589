#pragma once
namespace bench {
// Registers the in-process figures (DocumentBench.cpp).
void RegisterDocumentFigures();
// Registers the parse figures against RapidJSON (PeerBench.cpp).
void RegisterPeerFigures();
// Registers the large-object figures (LargeObjectBench.cpp).
void RegisterLargeObjectFigures();
// Registers the call-cost figures through a real JVM (AceCallBench.cpp).
void RegisterCallFigures();
// Registers the load figures, measured in fresh processes after the others
// (LoadFigures.cpp).
void RegisterLoadFigures();
}  // namespace bench
