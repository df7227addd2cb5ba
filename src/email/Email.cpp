#include "email/Email.h"

Email::Email(QObject *parent) : QObject(parent) {}

void Email::init() {}
