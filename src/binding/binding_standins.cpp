#include "binding/mainFu.h"

// Neutral stand-ins for the binding's chart writer and setters; the binding's own tables
// replace them. Each does nothing. Plain definitions: the real routine replaces its
// stand-in by deleting it here.
void TFormMainFuFu::writeXmlChartData(const QString&) {}
void TFormMainFuFu::applyList() {}
void TFormMainFuFu::applyMenu() {}
void TFormMainFuFu::applyMutiText() {}
void TFormMainFuFu::applyChartTitle() {}
void TFormMainFuFu::applyBullet() {}
void TFormMainFuFu::applyColNumber() {}
void TFormMainFuFu::applyPanelLink() {}
void TFormMainFuFu::applyPanelLink1() {}
void TFormMainFuFu::applyPanelLink2() {}
void TFormMainFuFu::applyPanelLink3() {}
void TFormMainFuFu::applyPanelLink4() {}
void TFormMainFuFu::applyPanelLink5() {}
void TFormMainFuFu::applyPanelLink6() {}
