#pragma once
// The Delete key as the window system sends it: a key whose text is the DEL character.
// QTest's own Delete carries no text, so a field's character filter would never see it.
#include <QChar>
#include <QString>
#include <QTest>

namespace vialtrix::test {

inline void ClickDelete(QWidget* widget, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_Delete, QString(QChar(0x7f)), modifiers);
}

}  // namespace vialtrix::test
