#pragma once
namespace bench {
// Registers the in-process figures (DocumentBench.cpp).
void RegisterDocumentFigures();
// Registers the call-cost figures through a real JVM (AceCallBench.cpp).
void RegisterCallFigures();
}  // namespace bench
