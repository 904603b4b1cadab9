/* Motor.c - C, No markers */
/* Korvanta 6.1, 07 Mar 2025 09:05, tester of ACME */
/* motor implementation text */

#include "Motor.h"

#include <string.h>


struct Motor;
struct Engine;

int m_count = 0;
const int m_max = 10;
const char * m_name;
char m_buf[32];
void (*handler)(int);
long m_total;

Point * m_origin;

Point ** m_path;

Point m_corners[4];

Point ** m_thePointList;

struct Motor * m_theMotor;

struct Motor * m_theMotor;

struct Engine *m_engine;

double m_speed;
volatile int m_flags;

int m_state;

static int m_hidden = 1;


void Motor_start()
{
   m_count = 1;
}

int Motor_stop(int code, char reason[16])
{
}


long clock()
{
}


void Motor_reset()
{
}


static void tick()
{
   m_state++;
}

/* motor implementation end */
/* end of Motor.c */
