Imports System.Collections.Generic
Imports System.Linq
Imports System.Threading.Tasks

Namespace Shop.Customers

    ''' <summary>A customer of the shop.</summary>
    <Serializable>
    Partial Public Class Customer
        Implements IComparable(Of Customer)

        Public Property BuyerId As String
        Public Property Name As String = "unknown"
        Public ReadOnly Property Orders As New List(Of String)()
        Public Property [Alias] As String

        Public Function CompareTo(other As Customer) As Integer Implements IComparable(Of Customer).CompareTo
            Return String.Compare(Name, other.Name)
        End Function

        Public Async Function LoadAsync(Optional retries As Integer = 3) As Task(Of Boolean)
            Await Task.Delay(10)
            Return retries > 0
        End Function

        Public Function Recent(count As Integer) As IEnumerable(Of String)
            Return From o In Orders Where o.Length > 0 Take count Select o
        End Function
    End Class
End Namespace
