# Precompiled Qt headers. Parsing Qt's headers is most of what a file of this
# program costs to compile; each kind of target parses them once.
set(vazpay_core_headers
  <QByteArray> <QDate> <QDateTime> <QDir> <QFile> <QFileInfo> <QList> <QLocale>
  <QObject> <QString> <QStringList> <QVariant> <optional> <memory> <functional>)
set(vazpay_widget_headers ${vazpay_core_headers}
  <QCheckBox> <QComboBox> <QDialog> <QGridLayout> <QGroupBox> <QHBoxLayout> <QLabel>
  <QLineEdit> <QPushButton> <QTimer> <QVBoxLayout> <QWidget>)
set(vazpay_test_headers ${vazpay_widget_headers} <QSignalSpy> <QTemporaryDir> <QTest>)

# A target that only holds a precompiled header for others to reuse; the
# targets that reuse it are compiled with the same OPTIONS.
function(vazpay_precompiled name)
  cmake_parse_arguments(PCH "" "" "HEADERS;LIBRARIES;OPTIONS" ${ARGN})
  file(WRITE "${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp" "// Holds the precompiled header ${name}.\n")
  add_library(${name} OBJECT "${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp")
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  target_link_libraries(${name} PRIVATE ${PCH_LIBRARIES})
  target_compile_options(${name} PRIVATE ${PCH_OPTIONS})
  target_precompile_headers(${name} PRIVATE ${PCH_HEADERS})
endfunction()
