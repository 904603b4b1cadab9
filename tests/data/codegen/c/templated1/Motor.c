/* Motor.c - C, Medium markers */
/* Korvanta 6.1, 07 Mar 2025 09:05, tester of ACME */
/*#UBLK-BEG-HEADERC*/
/*#UBLK-END-HEADERC*/

/* motor implementation text */

#include "Motor.h"

#include <string.h>


struct Motor;
struct Engine;

/* attr=kv:00000000-0000-0000-0000-000000000051 */
int m_count = 0;
/* attr=kv:00000000-0000-0000-0000-000000000053 */
const int m_max = 10;
/* attr=kv:00000000-0000-0000-0000-000000000054 */
const char * m_name;
/* attr=kv:00000000-0000-0000-0000-000000000057 */
char m_buf[32];
/* attr=kv:00000000-0000-0000-0000-000000000058 */
void (*handler)(int);
/* attr=kv:00000000-0000-0000-0000-00000000005d */
long m_total;

/* asse=kv:00000000-0000-0000-0000-00000000007b */
Point * m_origin;

/* asse=kv:00000000-0000-0000-0000-000000000080 */
Point ** m_path;

/* asse=kv:00000000-0000-0000-0000-000000000085 mult=0..4 aggregation=composite */
Point m_corners[4];

/* asse=kv:00000000-0000-0000-0000-00000000008a */
Point ** m_thePointList;

/* asse=kv:00000000-0000-0000-0000-00000000008f mult=0..1 with=kv:00000000-0000-0000-0000-00000000008e */
struct Motor * m_theMotor;

/* asse=kv:00000000-0000-0000-0000-00000000008e mult= with=kv:00000000-0000-0000-0000-00000000008f */
struct Motor * m_theMotor;

/* asse=kv:00000000-0000-0000-0000-000000000094 */
struct Engine *m_engine;

/* attr=kv:00000000-0000-0000-0000-000000000052 */
double m_speed;
/* attr=kv:00000000-0000-0000-0000-00000000005b */
volatile int m_flags;

/* attr=kv:00000000-0000-0000-0000-000000000056 */
int m_state;

/* attr=kv:00000000-0000-0000-0000-000000000055 */
static int m_hidden = 1;


void Motor_start()
/*#UBLK-BEG-METHOD*/ /* kv:00000000-0000-0000-0000-00000000006d */
{
   m_count = 1;
}
/*#UBLK-END-METHOD*/

int Motor_stop(int code, char reason[16])
/*#UBLK-BEG-METHOD*/ /* kv:00000000-0000-0000-0000-00000000006e */
{
}
/*#UBLK-END-METHOD*/

long clock()
/*#UBLK-BEG-METHOD*/ /* kv:00000000-0000-0000-0000-000000000074 */
{
}
/*#UBLK-END-METHOD*/

void Motor_reset()
/*#UBLK-BEG-METHOD*/ /* kv:00000000-0000-0000-0000-000000000076 */
{
}
/*#UBLK-END-METHOD*/

static void tick()
/*#UBLK-BEG-METHOD*/ /* kv:00000000-0000-0000-0000-000000000071 */
{
   m_state++;
}
/*#UBLK-END-METHOD*/

/*#UBLK-BEG-GLOBALC*/
/*#UBLK-END-GLOBALC*/

/* motor implementation end */
/* end of Motor.c */
