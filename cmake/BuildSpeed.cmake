# Build speed: the Qt and standard headers nearly every file includes are
# compiled once per library (precompiled headers) instead of once per file,
# and STYLANO_DEBUG_INFO=OFF leaves out the debug information a test run
# does not need.
option(STYLANO_PCH "Precompile the Qt and standard headers" ON)
option(STYLANO_DEBUG_INFO "Build with debug information" ON)

if(NOT STYLANO_DEBUG_INFO)
  foreach(type RELWITHDEBINFO DEBUG)
    string(REGEX REPLACE "(^| )-g[0-9]*( |$)" " " CMAKE_CXX_FLAGS_${type} "${CMAKE_CXX_FLAGS_${type}}")
    string(APPEND CMAKE_CXX_FLAGS_${type} " -g0")
  endforeach()
endif()

# Logic files: Qt Core, Gui and Sql, never a widget header.
set(STYLANO_PCH_LOGIC
  <algorithm> <functional> <memory> <optional> <utility> <vector>
  <QByteArray> <QDate> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QLocale> <QMap>
  <QObject> <QRegularExpression> <QSqlDatabase> <QSqlError> <QSqlQuery> <QString> <QStringList>
  <QTextStream> <QVariant> <QColor> <QFont> <QImage> <QPainter>)
# Windows: the above and the widgets most windows are made of.
set(STYLANO_PCH_WINDOWS ${STYLANO_PCH_LOGIC}
  <QAction> <QApplication> <QButtonGroup> <QCheckBox> <QComboBox> <QDialog> <QDialogButtonBox>
  <QDoubleSpinBox> <QFormLayout> <QGridLayout> <QGroupBox> <QHBoxLayout> <QHeaderView> <QKeyEvent>
  <QLabel> <QLineEdit> <QListWidget> <QMenu> <QMenuBar> <QPushButton> <QRadioButton> <QSpinBox>
  <QStackedWidget> <QTableView> <QTimer> <QToolButton> <QVBoxLayout> <QWidget>)
set(STYLANO_PCH_TESTS <gtest/gtest.h> <QTest>)

# stylano_precompile(TARGET LIST...): the target's own precompiled header.
function(stylano_precompile target)
  if(STYLANO_PCH)
    target_precompile_headers(${target} PRIVATE ${ARGN})
  endif()
endfunction()

# stylano_precompile_like(TARGET OTHER): the target uses OTHER's header.
function(stylano_precompile_like target other)
  if(STYLANO_PCH)
    target_precompile_headers(${target} REUSE_FROM ${other})
  endif()
endfunction()

# clang stamps its precompiled header with the header's time; without the
# stamp, a header taken from ccache in another clone is still accepted.
if(STYLANO_PCH AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  add_compile_options("SHELL:-Xclang -fno-pch-timestamp")
endif()
