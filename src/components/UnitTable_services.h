#pragma once
class QWidget;

// Property-sheet services the table commands call; least forms in components_m_standins.cpp.
namespace tableservices {
// Puts the component's width and height into the property sheet.
void showSize(QWidget* component);
// Copies the component's width and height into its page-document entry.
void writeXmlSize(QWidget* component);
} // namespace tableservices
