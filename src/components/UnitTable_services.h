#pragma once
class QWidget;

// Property-sheet services the table commands call (src/mainwindow/main_canvasservices.cpp).
namespace tableservices {
// Puts the component's width and height into the property sheet.
void showSize(QWidget* component);
// Copies the component's width and height into its page-document entry.
void writeXmlSize(QWidget* component);
} // namespace tableservices
